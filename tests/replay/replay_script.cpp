#include "replay_script.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/game_terms.h"

namespace {

struct ButtonName {
    const char* name;
    int button;
};

const ButtonName buttonNames[] = {
    {"up", buttonUp},
    {"upleft", buttonUpLeft},
    {"left", buttonLeft},
    {"downleft", buttonDownLeft},
    {"down", buttonDown},
    {"downright", buttonDownRight},
    {"right", buttonRight},
    {"upright", buttonUpRight},
    {"start", buttonStart},
    {"select", buttonSelect},
    {"l", buttonL},
    {"r", buttonR},
    {"a", buttonA},
    {"b", buttonB},
    {"x", buttonX},
    {"y", buttonY},
    {"volup", buttonVolumeUp},
    {"voldown", buttonVolumeDown},
    {"stick", buttonStickPress},
};

// Fields an expectation may name, with the number of values each takes.
struct FieldShape {
    const char* name;
    size_t values;
};

const FieldShape fieldShapes[] = {
    {"pass", 1},       {"mode", 1},    {"score", 1},        {"shield", 1},
    {"dead", 1},       {"enemies", 1}, {"enemyBullets", 1}, {"playerBullets", 1},
    {"explosions", 1}, {"player", 2},  {"target", 2},       {"view", 2},
};

bool readNumber(std::istringstream& in, uint64_t& value) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    value = std::strtoull(word.c_str(), &end, 10);
    return !word.empty() && *end == '\0';
}

// "press r", "tap r", "stall 50", ...; tap is a press and a release in one pass.
bool readActions(std::istringstream& in, std::vector<ReplayAction>& out) {
    std::string verb;
    if (!(in >> verb)) return false;
    if (verb == "quit") {
        out.push_back({ReplayAction::quit, 0});
        return true;
    }
    if (verb == "stall" || verb == "step") {
        uint64_t ms = 0;
        if (!readNumber(in, ms)) return false;
        out.push_back({verb == "stall" ? ReplayAction::stall : ReplayAction::step, static_cast<int>(ms)});
        return true;
    }
    std::string name;
    if (!(in >> name)) return false;
    const int button = buttonNamed(name);
    if (button < 0) return false;
    if (verb == "press" || verb == "tap") out.push_back({ReplayAction::press, button});
    if (verb == "release" || verb == "tap") out.push_back({ReplayAction::release, button});
    return !out.empty();
}

bool readExpectation(std::istringstream& in, int line, ReplayScript& script) {
    std::string word;
    uint64_t tick = 0;
    Expectation e;
    if (!(in >> word)) return false;
    if (word == "end") {
        tick = expectAtEnd;
    } else if (word != "tick" || !readNumber(in, tick)) {
        return false;
    }
    if (!(in >> e.field)) return false;
    e.tick = static_cast<uint32_t>(tick);
    e.line = line;
    double v = 0.0;
    while (in >> v) e.values.push_back(v);
    for (const FieldShape& f : fieldShapes) {
        if (e.field == f.name && e.values.size() == f.values) {
            script.expectations.push_back(e);
            return true;
        }
    }
    return false;
}

bool readSetting(const std::string& key, std::istringstream& in, ReplayScript& script) {
    uint64_t v = 0;
    if (!readNumber(in, v)) return false;
    if (key == "seed") script.seed = static_cast<unsigned>(v);
    if (key == "clock") script.clockStart = static_cast<uint32_t>(v);
    if (key == "step") script.step = static_cast<uint32_t>(v);
    if (key == "stats") script.statsEvery = static_cast<uint32_t>(v);
    if (key == "ticks") script.endTick = static_cast<uint32_t>(v);
    return true;
}

// "at P action" or "every K from P to Q action".
bool readTimed(const std::string& key, std::istringstream& in, ReplayScript& script) {
    uint64_t first = 0, last = 0, every = 1;
    std::string word;
    if (key == "at") {
        if (!readNumber(in, first)) return false;
        last = first;
    } else if (!readNumber(in, every) || every == 0 || !(in >> word) || word != "from" ||
               !readNumber(in, first) || !(in >> word) || word != "to" || !readNumber(in, last)) {
        return false;
    }
    std::vector<ReplayAction> actions;
    if (first == 0 || !readActions(in, actions)) return false;
    for (uint64_t pass = first; pass <= last; pass += every) {
        for (const ReplayAction& a : actions) script.actions.emplace(pass, a);
    }
    return true;
}

bool readLine(const std::string& text, int line, ReplayScript& script) {
    std::istringstream in(text.substr(0, text.find('#')));
    std::string key;
    if (!(in >> key)) return true;
    bool ok = false;
    if (key == "seed" || key == "clock" || key == "step" || key == "stats" || key == "ticks") {
        ok = readSetting(key, in, script);
    } else if (key == "at" || key == "every") {
        ok = readTimed(key, in, script);
    } else if (key == "expect") {
        ok = readExpectation(in, line, script);
    }
    std::string rest;
    return ok && (key == "expect" || !(in >> rest));
}

}  // namespace

int buttonNamed(const std::string& name) {
    for (const ButtonName& b : buttonNames) {
        if (name == b.name) return b.button;
    }
    return -1;
}

bool readReplay(const std::string& path, ReplayScript& script, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        if (!readLine(text, line, script)) {
            error = path + ":" + std::to_string(line) + ": not understood: " + text;
            return false;
        }
    }
    if (script.endTick == 0) {
        error = path + ": give the ticks it lasts at most";
        return false;
    }
    return true;
}
