/*
 * Maps one key press to one step of the club's aim or power, and tells the caller whether it
 * applied.
 */
#include "club/ClubKeys.h"

#include "club/Club.h"

bool ClubKeys::run(Club& club, unsigned char key)
{
    switch (key) {
    case '2':
        club.increasePower();
        break;
    case '4':
        club.rotate(kAimStep);
        break;
    case '6':
        club.rotate(-kAimStep);
        break;
    case '8':
        club.decreasePower();
        break;
    default:
        return false;
    }
    return true;
}
