// The controls tables of the README and of the manual page, read as a player
// reads them, against the keys and pad buttons the game hears: what the
// documents say a key does it does, and every key or pad button that reaches
// a documented handheld button is documented.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/buttons.h"
#include "platform/common/gamepad.h"
#include "platform/game_terms.h"

namespace {

// One documented control: the keys and pad buttons named for it, and the
// handheld buttons it stands for (none for the window's keys).
struct Control {
    std::string text;  // as written, for the messages
    std::set<int> keys;
    std::set<int> padButtons;
    std::set<int> buttons;
};

const std::set<int> stickButtons = {buttonUp,   buttonUpLeft,    buttonLeft,  buttonDownLeft,
                                    buttonDown, buttonDownRight, buttonRight, buttonUpRight};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Plain string work: GCC 12 warns inside std::regex under the sanitizers.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
    return s;
}

std::string withoutQuotes(const std::string& s) { return replaceAll(s, "\"", ""); }

std::string withoutParentheses(const std::string& s) {
    std::string out;
    int depth = 0;
    for (char c : s) {
        if (c == '(') ++depth;
        if (depth == 0) out += c;
        if (c == ')' && depth > 0) --depth;
    }
    return out;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool isDigit(char c) { return c >= '1' && c <= '9'; }

// Lower case, en dashes as hyphens, parentheses and quotes dropped, items
// split at commas, "or" and "and".
std::vector<std::string> items(std::string text) {
    text = replaceAll(lower(text), "\xE2\x80\x93", "-");
    text = withoutQuotes(withoutParentheses(text));
    for (const char* separator : {",", " or ", " and "}) text = replaceAll(text, separator, "|");
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, '|');) {
        item = trim(item);
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// The keys a player reads in a keyboard cell; a word not known fails the test.
std::set<int> keysNamed(const std::string& text) {
    std::set<int> keys;
    bool keypad = false;  // "keypad 8, 2, 4": the bare digits stay on the keypad
    for (const std::string& item : items(text)) {
        // "keypad 4", "keypad 1-4", or a bare "6-9" after one of them.
        const std::string digits = startsWith(item, "keypad ") ? item.substr(7) : item;
        const bool isDigits =
            (digits.size() == 1 && isDigit(digits[0])) ||
            (digits.size() == 3 && isDigit(digits[0]) && digits[1] == '-' && isDigit(digits[2]));
        if (item == "arrow keys") {
            keys.insert({SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT});
        } else if (item == "keypad enter") {
            keys.insert(SDLK_KP_ENTER);
        } else if (isDigits && (keypad || startsWith(item, "keypad "))) {
            keypad = true;
            for (int d = digits.front() - '0'; d <= digits.back() - '0'; ++d) keys.insert(SDLK_KP0 + d);
        } else if (item == "return") {
            keys.insert(SDLK_RETURN);
        } else if (item == "escape") {
            keys.insert(SDLK_ESCAPE);
        } else if (item == "f11") {
            keys.insert(SDLK_F11);
        } else if (item == "alt+enter") {
            // The window's chord, not a key of its own: the window tests hold it.
        } else if (item.size() == 1 && item[0] >= 'a' && item[0] <= 'z') {
            keys.insert(SDLK_a + (item[0] - 'a'));
        } else {
            ADD_FAILURE() << "a key the test does not know: \"" << item << "\" in \"" << text << "\"";
        }
    }
    return keys;
}

// The pad buttons of an Xbox-style pad in the common Linux layout; the hat
// and the stick are the pad's stick, checked by the pad's own tests.
std::set<int> padButtonsNamed(const std::string& text) {
    const char* const layout[] = {"a", "b", "x", "y", "lb", "rb", "back", "start"};
    std::set<int> pad;
    for (const std::string& item : items(text)) {
        if (item == "hat" || item == "left stick") continue;
        bool known = false;
        for (int i = 0; i < 8; ++i) {
            if (item == layout[i]) pad.insert(i), known = true;
        }
        if (!known) ADD_FAILURE() << "a pad button the test does not know: \"" << item << "\"";
    }
    return pad;
}

std::set<int> handheldButtonsNamed(const std::string& text) {
    const struct {
        const char* name;
        int button;
    } names[] = {{"a", buttonA},         {"b", buttonB},           {"x", buttonX},
                 {"y", buttonY},         {"l", buttonL},           {"r", buttonR},
                 {"start", buttonStart}, {"select", buttonSelect}, {"stick pressed", buttonStickPress}};
    std::set<int> buttons;
    for (std::string item : items(text)) {
        if (startsWith(item, "the ")) item = item.substr(4);
        if (item == "stick") {
            buttons.insert(stickButtons.begin(), stickButtons.end());
            continue;
        }
        bool known = false;
        for (const auto& n : names) {
            if (item == n.name) buttons.insert(n.button), known = true;
        }
        if (!known) ADD_FAILURE() << "a handheld button the test does not know: \"" << item << "\"";
    }
    return buttons;
}

std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::stringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) out.push_back(trim(cell));
    return out;
}

// The README's "| Does | Keyboard | Gamepad ... | Handheld |" table.
std::vector<Control> readmeControls(const std::string& path) {
    std::vector<Control> controls;
    std::stringstream in(readFile(path));
    std::vector<std::string> header;
    int keyboard = -1, gamepad = -1, handheld = -1;
    for (std::string line; std::getline(in, line);) {
        if (header.empty()) {
            if (!startsWith(line, "| Does |")) continue;
            header = cells(line);
            for (size_t i = 0; i < header.size(); ++i) {
                if (header[i] == "Keyboard") keyboard = static_cast<int>(i);
                if (startsWith(header[i], "Gamepad")) gamepad = static_cast<int>(i);
                if (header[i] == "Handheld") handheld = static_cast<int>(i);
            }
            continue;
        }
        if (!startsWith(line, "|")) break;
        if (startsWith(line, "|---")) continue;
        const std::vector<std::string> row = cells(line);
        if (static_cast<int>(row.size()) <= handheld || keyboard < 0 || gamepad < 0 || handheld < 0) {
            ADD_FAILURE() << "a controls row the test cannot read: " << line;
            continue;
        }
        controls.push_back({line, keysNamed(row[keyboard]), padButtonsNamed(row[gamepad]),
                            handheldButtonsNamed(row[handheld])});
    }
    return controls;
}

// The manual page's CONTROLS entries: `.TP`, then
// `.BR keys "; the pad's buttons (the handheld's)"`.
std::vector<Control> manualControls(const std::string& path) {
    std::vector<Control> controls;
    std::stringstream in(readFile(path));
    bool inControls = false, entry = false;
    for (std::string line; std::getline(in, line);) {
        if (startsWith(line, ".SH")) inControls = line == ".SH CONTROLS";
        if (!inControls) continue;
        if (line == ".TP") {
            entry = true;
            continue;
        }
        if (!entry) {
            // The description names more keys: "or keypad 7, 9, 1, 3, move it diagonally".
            const size_t at = line.find("keypad ");
            if (at == std::string::npos || controls.empty()) continue;
            std::string digits = "keypad";
            for (size_t i = at + 7; i < line.size() && isDigit(line[i]); i += 3) {
                digits += std::string(" ") + line[i] + ",";
                if (line.compare(i + 1, 2, ", ") != 0) break;
            }
            const std::set<int> more = keysNamed(digits);
            controls.back().keys.insert(more.begin(), more.end());
            continue;
        }
        entry = false;
        // ".BR keys "; the pad's buttons (the handheld's)""
        std::string text = withoutQuotes(line.substr(line.find(' ') + 1));
        std::string handheld;
        const size_t open = text.rfind('('), close = text.rfind(')');
        if (open != std::string::npos && close != std::string::npos && close > open &&
            trim(text.substr(close + 1)).empty()) {
            handheld = text.substr(open + 1, close - open - 1);
            text.resize(open);
        }
        std::string pad;
        const size_t semicolon = text.find(';');
        if (semicolon != std::string::npos) {
            pad = trim(text.substr(semicolon + 1));
            if (startsWith(pad, "the pad's ")) pad = pad.substr(10);
            text.resize(semicolon);
        }
        controls.push_back({line, keysNamed(text), padButtonsNamed(pad), handheldButtonsNamed(handheld)});
    }
    return controls;
}

void expectTheGameDoesWhatTheyRead(const std::vector<Control>& controls, const char* document) {
    ASSERT_GE(controls.size(), 7u) << document << ": no controls table found";
    // SDL names the keys only once its video is up.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    std::set<int> documentedButtons, documentedKeys, documentedPad;
    for (const Control& c : controls) {
        documentedButtons.insert(c.buttons.begin(), c.buttons.end());
        documentedKeys.insert(c.keys.begin(), c.keys.end());
        documentedPad.insert(c.padButtons.begin(), c.padButtons.end());
        for (int key : c.keys) {
            const int button = buttonForKey(static_cast<SDLKey>(key));
            if (c.buttons.empty()) {
                EXPECT_EQ(button, -1) << document << ": " << SDL_GetKeyName(static_cast<SDLKey>(key))
                                      << " is no handheld button in " << c.text;
            } else {
                EXPECT_TRUE(c.buttons.count(button))
                    << document << ": " << SDL_GetKeyName(static_cast<SDLKey>(key)) << " gives button "
                    << button << ", not what " << c.text << " says";
            }
        }
        for (int pad : c.padButtons) {
            EXPECT_TRUE(c.buttons.count(buttonForPadButton(pad)))
                << document << ": pad button " << pad << " gives " << buttonForPadButton(pad) << ", not what "
                << c.text << " says";
        }
    }
    // Nothing undocumented reaches a button the documents name.
    for (int key = SDLK_FIRST; key < SDLK_LAST; ++key) {
        if (documentedButtons.count(buttonForKey(static_cast<SDLKey>(key))) && !documentedKeys.count(key)) {
            ADD_FAILURE() << document << ": " << SDL_GetKeyName(static_cast<SDLKey>(key)) << " gives button "
                          << buttonForKey(static_cast<SDLKey>(key)) << " but is not in its controls";
        }
    }
    for (int pad = 0; pad < 32; ++pad) {
        const int button = buttonForPadButton(pad);
        if (documentedButtons.count(button) && !stickButtons.count(button) && !documentedPad.count(pad)) {
            ADD_FAILURE() << document << ": pad button " << pad << " gives button " << button
                          << " but is not in its controls";
        }
    }
    SDL_Quit();
}

}  // namespace

TEST(DocumentedControls, TheReadmesTableIsWhatTheGameDoes) {
    expectTheGameDoesWhatTheyRead(readmeControls(ZQV_SOURCE_DIR "/README.md"), "README.md");
}

TEST(DocumentedControls, TheManualPagesControlsAreWhatTheGameDoes) {
    expectTheGameDoesWhatTheyRead(manualControls(ZQV_SOURCE_DIR "/data/zqv.6"), "data/zqv.6");
}

// The documents say "arrow keys" and "keypad 1-9": each points where it sits.
TEST(DocumentedControls, ArrowsAndKeypadDigitsPointWhereTheySit) {
    EXPECT_EQ(buttonForKey(SDLK_UP), stickButton(0, -1));
    EXPECT_EQ(buttonForKey(SDLK_DOWN), stickButton(0, 1));
    EXPECT_EQ(buttonForKey(SDLK_LEFT), stickButton(-1, 0));
    EXPECT_EQ(buttonForKey(SDLK_RIGHT), stickButton(1, 0));
    for (int digit = 1; digit <= 9; ++digit) {
        if (digit == 5) continue;  // the centre: the stick pressed
        const int dx = (digit - 1) % 3 - 1, dy = 1 - (digit - 1) / 3;
        EXPECT_EQ(buttonForKey(static_cast<SDLKey>(SDLK_KP0 + digit)), stickButton(dx, dy))
            << "keypad " << digit;
    }
}
