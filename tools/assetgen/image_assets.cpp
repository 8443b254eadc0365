/*
 * Draws the game's pictures, encodes them to files and gathers them for a contact sheet. Sprites
 * are reduced to a palette, written as GIF and turned back into canvases, so the sheet shows the
 * reduced colours and hard-edged transparency that were written, not the original drawing. The two
 * backdrops are written as JPEG but join the sheet as drawn. The sheet is written last because it
 * needs the entries collected on the way.
 */
#include "image_assets.h"
#include <filesystem>
#include "art.h"
#include "contact_sheet.h"
#include "encoders.h"

namespace {

// Key pixels are skipped, so they keep whatever a new Canvas holds there.
Canvas fromIndexed(const IndexedImage& image) {
    Canvas c(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t i = image.pixels[size_t(y) * image.width + x];
            if (i == image.key) continue;
            const Rgb8& p = image.palette[i];
            c.set(x, y, rgb8(p[0], p[1], p[2]));
        }
    return c;
}

struct Sprite {
    const char* name;
    // A plain function pointer, so the lambdas in the sprite table must not capture anything.
    Canvas (*draw)();
    int frameWidth, zoom;
};

}  // namespace

void writeImages(const std::string& runDir, const std::string& iconDir, const std::string& sheetPath) {
    const std::string dir = runDir + "/images/";
    std::vector<SheetEntry> sheet;

    Canvas menu = art::menuBackdrop();
    writeJpeg(dir + "menu_background.jpg", menu, 92);
    Canvas ground = art::ground();
    writeJpeg(dir + "ground.jpg", ground, 88);

    const Sprite sprites[] = {
        {"player.gif", [] { return art::playerStrip(false); }, art::shipFrameSize, 3},
        {"player_hit.gif", [] { return art::playerStrip(true); }, art::shipFrameSize, 3},
        {"enemy.gif", [] { return art::enemyStrip(false); }, art::shipFrameSize, 3},
        {"enemy_frozen.gif", [] { return art::enemyStrip(true); }, art::shipFrameSize, 3},
        {"explosion.gif", art::explosionStrip, art::explosionFrameSize, 3},
        {"target.gif", art::target, 16, 6},
        {"player_bullet_killer.gif", art::killerBullet, 4, 12},
        {"player_bullet_freezer.gif", art::freezerBullet, 4, 12},
        {"enemy_bullet.gif", art::enemyBullet, 4, 12},
    };
    for (const Sprite& s : sprites) {
        IndexedImage image = toIndexed(s.draw());
        writeGif(dir + s.name, image);
        sheet.push_back({s.name, fromIndexed(image), s.frameWidth, s.zoom});
    }
    sheet.push_back({"menu_background.jpg", menu, menu.width(), 2});
    sheet.push_back({"ground.jpg", ground, ground.width(), 1});

    // The sizes a desktop's icon theme looks for, each drawn at its own size.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        std::string apps = iconDir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        // Makes missing parents too and accepts folders that exist, so a second run works.
        std::filesystem::create_directories(apps);
        writePng(apps + "/zqv.png", art::icon(size));
    }
    writePng(sheetPath, contactSheet(sheet, playFieldPreview(sheet)));
}
