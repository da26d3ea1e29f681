/*
 * Translates one typed character into at most one call on the camera and reports whether it was a
 * camera key, so a caller can offer a refused key elsewhere. Paired keys pass the same constant
 * with opposite signs, so both directions differ only in sign. Nothing is remembered between
 * presses.
 */
#include "camera/CameraKeys.h"

#include "camera/Camera.h"

namespace {
constexpr float kDollyDivisor = 10.0f;
constexpr float kZoomDivisor = 10.0f;
constexpr float kOrbitAngle = 0.04f;
constexpr float kMoveStep = 0.05f;
constexpr float kTurnAngle = 0.05f;
} // namespace

bool CameraKeys::run(Camera& camera, unsigned char key)
{
    switch (key) {
    case ',':
        camera.dolly(kDollyDivisor);
        break;
    case '.':
        camera.dolly(-kDollyDivisor);
        break;
    case 'a':
        camera.orbitY(kOrbitAngle);
        break;
    case 'c':
        camera.zoom(-kZoomDivisor);
        break;
    case 'd':
        camera.orbitY(-kOrbitAngle);
        break;
    case 'i':
        camera.moveForward(kMoveStep);
        break;
    case 'j':
        camera.strafe(-kMoveStep);
        break;
    case 'k':
        camera.moveForward(-kMoveStep);
        break;
    case 'l':
        camera.strafe(kMoveStep);
        break;
    case 'o':
        camera.turn(-kTurnAngle, Camera::kVerticalAxis);
        break;
    case 'q':
        camera.lookAtBall();
        break;
    case 's':
        camera.turn(-kTurnAngle, Camera::kSideAxis);
        break;
    case 'u':
        camera.turn(kTurnAngle, Camera::kVerticalAxis);
        break;
    case 'w':
        camera.turn(kTurnAngle, Camera::kSideAxis);
        break;
    case 'z':
        camera.zoom(kZoomDivisor);
        break;
    default:
        // Upper-case letters end here too, because the cases match lower-case codes only.
        return false;
    }
    return true;
}
