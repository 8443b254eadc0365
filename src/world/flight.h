// Both kinds of bullet fly straight on, at the velocity they were aimed with.
#pragma once

// One tick's flight; returns the next bullet of its list, read before the
// caller can remove this one.
template <class Bullet>
Bullet* flyOneTick(Bullet& b) {
    b.x += b.vx;
    b.y += b.vy;
    return b.next;
}
