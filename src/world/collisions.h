// The one place where things on the play field meet: shots, contacts, the
// shield and the score.
#pragma once

struct Sprite;

// Centres closer than sqrt(rA^2 + rB^2): not (rA + rB)^2, as the game has
// always played.
bool overlaps(const Sprite& a, const Sprite& b);

bool outsideWorld(const Sprite& s);

void checkCollisions();
