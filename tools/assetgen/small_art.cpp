#include <cmath>
#include <string>
#include "art.h"
#include "shapes.h"

namespace art {

namespace {

// Paints a tiny sprite from rows of letters, each naming a colour; '.' stays clear.
Canvas fromRows(const std::vector<std::string>& rows, const std::vector<std::pair<char, Rgb>>& colours) {
    Canvas c(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            for (const auto& [letter, colour] : colours)
                if (rows[size_t(y)][size_t(x)] == letter) c.set(x, y, colour);
    return c;
}

}  // namespace

// Hot and round: a white-yellow core in an orange rim.
Canvas killerBullet() {
    return fromRows({".oo.", "oWYo", "oYYo", ".oo."},
                    {{'o', rgb8(255, 128, 16)}, {'Y', rgb8(255, 236, 120)}, {'W', rgb8(255, 255, 230)}});
}

// Cold and sharp: a white core with cyan points at the corners, like a snow crystal.
Canvas freezerBullet() {
    return fromRows({"c..c", ".WB.", ".BW.", "c..c"},
                    {{'c', rgb8(70, 220, 255)}, {'W', rgb8(240, 255, 255)}, {'B', rgb8(150, 240, 255)}});
}

// A square red pellet with a glaring centre, unlike either of the player's shots.
Canvas enemyBullet() {
    return fromRows({"dRRd", "RPWR", "RWPR", "dRRd"}, {{'d', rgb8(150, 0, 40)},
                                                       {'R', rgb8(255, 40, 70)},
                                                       {'P', rgb8(255, 170, 190)},
                                                       {'W', rgb8(255, 240, 240)}});
}

// A ring with four gaps where the cross hairs pass, and a centre dot.
Canvas target() {
    Canvas c(16, 16);
    Vec2 centre{8, 8};
    Rgb lime = rgb8(150, 255, 90);
    const float pi = 3.14159265f;
    auto keep = [pi](float a) {
        float m = std::fmod(a + 2 * pi, pi / 2);
        return m > 0.3f && m < pi / 2 - 0.3f;
    };
    c.fill(arcs(centre, 4.9f, 6.4f, keep), lime);
    c.fill(rect(7, 0.8f, 9, 4.6f), lime);
    c.fill(rect(7, 11.4f, 9, 15.2f), lime);
    c.fill(rect(0.8f, 7, 4.6f, 9), lime);
    c.fill(rect(11.4f, 7, 15.2f, 9), lime);
    c.fill(rect(7, 7, 9, 9), rgb8(230, 255, 200));
    c.hardenAlpha();
    c.outline(rgb8(12, 44, 14), false);
    return c;
}

}  // namespace art
