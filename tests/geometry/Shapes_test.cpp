/*
 * Checks that a sphere hands back the centre, radius and colour it was given, and that a Shape
 * reference or pointer reaches the same object, for its colour as for its destruction.
 */
#include <memory>

#include <gtest/gtest.h>

#include "geometry/Sphere.h"

namespace {

TEST(Sphere, KeepsWhatItWasBuiltFrom)
{
    const Sphere sphere(Triple(1, 2, 3), 0.5, Color(1, 0, 0));
    EXPECT_FLOAT_EQ(sphere.getCenter().getX(), 1);
    EXPECT_FLOAT_EQ(sphere.getCenter().getY(), 2);
    EXPECT_FLOAT_EQ(sphere.getCenter().getZ(), 3);
    // Exact comparison works because 0.5, 1 and 0 have exact binary forms.
    EXPECT_EQ(sphere.getRadius(), 0.5);
    EXPECT_EQ(sphere.getColor().getRed(), 1.0);
    EXPECT_EQ(sphere.getColor().getGreen(), 0.0);
    EXPECT_EQ(sphere.getColor().getBlue(), 0.0);
}

TEST(Sphere, SettersReplaceCentreAndRadius)
{
    Sphere sphere(Triple(), 1.0, Color(0, 0, 0));
    sphere.setCenter(Triple(4, 5, 6));
    sphere.setRadius(2.5);
    EXPECT_FLOAT_EQ(sphere.getCenter().getZ(), 6);
    EXPECT_EQ(sphere.getRadius(), 2.5);
}

TEST(Shape, ColourThroughTheBaseReference)
{
    Sphere sphere(Triple(), 1.0, Color(0, 0, 0));
    Shape& shape = sphere;
    shape.setColor(Color(0.25, 0.5, 0.75));
    EXPECT_EQ(shape.getColor().getGreen(), 0.5);
    EXPECT_EQ(sphere.getColor().getBlue(), 0.75);
}

// Counts into the caller's variable through a reference, so the count can be read after the object
// is gone; the variable must outlive it.
struct CountingSphere : Sphere {
    explicit CountingSphere(int& destroyed) : Sphere(Triple(), 1.0, Color(0, 0, 0)), m_destroyed(destroyed) {}
    ~CountingSphere() override { ++m_destroyed; }
    int& m_destroyed;
};

TEST(Shape, DestroyingThroughBasePointerRunsDerivedDestructor)
{
    int destroyed = 0;
    std::unique_ptr<Shape> shape = std::make_unique<CountingSphere>(destroyed);
    // Deletes through a Shape pointer, which needs a virtual destructor in the base.
    shape.reset();
    EXPECT_EQ(destroyed, 1);
}

} // namespace
