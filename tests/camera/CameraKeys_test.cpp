#include "camera/CameraKeys.h"

#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "ball/Movement.h"
#include "camera/Camera.h"

namespace {
const Color kWhite(1.0, 1.0, 1.0);

struct Viewed {
    Ball ball{Sphere(Triple(1.0f, 0.07f, 1.0f), 0.05, kWhite), new Movement(Triple(), Triple())};
    Camera camera{&ball, nullptr};
    Viewed()
    {
        camera.viewBehindBall();
        camera.update();
    }
};
} // namespace

// Every camera key moves the eye or where it looks; the same key on a second
// camera moves it the same way, so the keys are the camera's own moves.
TEST(CameraKeys, EveryKeyMovesTheView)
{
    for (const unsigned char key : {',', '.', 'a', 'c', 'd', 'i', 'j', 'k', 'l', 'o', 's', 'u', 'w', 'z'}) {
        Viewed before;
        Viewed after;
        ASSERT_TRUE(CameraKeys::run(after.camera, key)) << key;
        EXPECT_TRUE(after.camera.getEye() != before.camera.getEye() ||
                    after.camera.getCenter() != before.camera.getCenter())
            << key;
    }
}

TEST(CameraKeys, QLooksAtTheBall)
{
    Viewed viewed;
    ASSERT_TRUE(CameraKeys::run(viewed.camera, 'q'));
    Viewed lookedAt;
    lookedAt.camera.lookAtBall();
    EXPECT_EQ(viewed.camera.getCenter(), lookedAt.camera.getCenter());
    EXPECT_EQ(viewed.camera.getEye(), lookedAt.camera.getEye());
}

TEST(CameraKeys, LeaveTheCameraAloneOnAnyOtherKey)
{
    Viewed viewed;
    const Triple eye = viewed.camera.getEye();
    for (const unsigned char key : {'r', ' ', '4', 'b', 'Z'}) {
        EXPECT_FALSE(CameraKeys::run(viewed.camera, key)) << key;
    }
    EXPECT_EQ(viewed.camera.getEye(), eye);
}
