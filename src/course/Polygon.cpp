#include "course/Polygon.h"

#include <array>
#include <cmath>

#include "geometry/Angles.h"

namespace {

using Matrix = std::array<float, 16>;

// Radians to degrees as the geometry code has always formed it: with pi as 3.14159, in float.
constexpr float kRadiansToDegrees = 180.0f / static_cast<float>(Angles::kGamePi);
const Triple kXAxis(1.0f, 0.0f, 0.0f);
// A half turn about the vertical brings an edge along -x onto +x and keeps the face's up side up.
const Triple kHalfTurnAxis(0.0f, 1.0f, 0.0f);
constexpr float kHalfTurn = 180.0f;
const Color kBoundingSphereColor(0.0, 0.0, 0.0);

Matrix identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// a * b for column-major matrices, as glMultMatrixf computes the current matrix.
Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a[row + 4 * k] * b[k + 4 * column];
            }
            product[row + 4 * column] = sum;
        }
    }
    return product;
}

// The matrix glRotatef(degrees, axis) multiplies in: the axis is normalised
// first, and an axis of no length leaves the matrix unchanged.
Matrix rotation(float degrees, Triple axis)
{
    const float axisLength = axis.length();
    if (axisLength == 0.0f) {
        return identity();
    }
    const Triple unit = axis / axisLength;
    const double radians = static_cast<double>(degrees) * M_PI / 180.0;
    const float s = static_cast<float>(std::sin(radians));
    const float c = static_cast<float>(std::cos(radians));
    const float k = 1.0f - c;
    const float x = unit.getX();
    const float y = unit.getY();
    const float z = unit.getZ();
    return {k * x * x + c,
            k * x * y + z * s,
            k * x * z - y * s,
            0,
            k * x * y - z * s,
            k * y * y + c,
            k * y * z + x * s,
            0,
            k * x * z + y * s,
            k * y * z - x * s,
            k * z * z + c,
            0,
            0,
            0,
            0,
            1};
}

Matrix translation(const Triple& offset)
{
    Matrix m = identity();
    m[12] = offset.getX();
    m[13] = offset.getY();
    m[14] = offset.getZ();
    return m;
}

float degreesFromCosine(float cosine)
{
    return static_cast<float>(std::acos(static_cast<double>(cosine))) * kRadiansToDegrees;
}

void rotateAll(Polygon::Corners& points, const Matrix& turn)
{
    for (Triple& point : points) {
        point = point.transformVector(turn.data());
    }
}

Triple centroidOf(const Polygon::Corners& corners, int vertexCount)
{
    float sumX = 0.0f;
    float sumY = 0.0f;
    float sumZ = 0.0f;
    for (const Triple& corner : corners) {
        sumX += corner.getX();
        sumY += corner.getY();
        sumZ += corner.getZ();
    }
    const float count = static_cast<float>(vertexCount);
    return Triple(sumX / count, sumY / count, sumZ / count);
}

Sphere boundingSphereOf(const Polygon::Corners& corners, int vertexCount)
{
    const Triple centroid = centroidOf(corners, vertexCount);
    float radius = 0.0f;
    for (const Triple& corner : corners) {
        const float d = (corner - centroid).length();
        if (d > radius) {
            radius = d;
        }
    }
    return Sphere(centroid, radius, kBoundingSphereColor);
}

} // namespace

struct Polygon::LocalFrame {
    LocalFrame(const Corners& corners, Color color, const Matrix& worldToLocal, const Matrix& localToWorld)
        : face(kCorners, corners, color), toLocal(worldToLocal), toWorld(localToWorld)
    {
    }

    Polygon face;
    Matrix toLocal;
    Matrix toWorld;
};

Polygon::Polygon(int vertexCount, const Corners& vertices, Color color)
    : Shape(color), m_vertices(vertices), m_boundingSphere(boundingSphereOf(m_vertices, vertexCount))
{
    const Triple n = (m_vertices[1] - m_vertices[0]).cross(m_vertices[2] - m_vertices[1]);
    m_normal = n / n.length();
}

Polygon::~Polygon()
{
    delete m_localFrame.load(std::memory_order_acquire);
}

const Polygon* Polygon::getLocalFace() const
{
    return &localFrame().face;
}

const float* Polygon::getToLocalMatrix() const
{
    return localFrame().toLocal.data();
}

const float* Polygon::getToWorldMatrix() const
{
    return localFrame().toWorld.data();
}

// Threads that ask at once may each build a frame; the first to publish wins,
// the others drop theirs. Every frame of one face is the same to the bit.
const Polygon::LocalFrame& Polygon::localFrame() const
{
    LocalFrame* frame = m_localFrame.load(std::memory_order_acquire);
    if (frame == nullptr) {
        LocalFrame* const made = makeLocalFrame();
        if (m_localFrame.compare_exchange_strong(frame, made, std::memory_order_acq_rel)) {
            frame = made;
        } else {
            delete made;
        }
    }
    return *frame;
}

// The matrices are formed with the same formulas as glRotatef and glTranslatef,
// so no rendering context is needed.
Polygon::LocalFrame* Polygon::makeLocalFrame() const
{
    const Triple origin = m_vertices[0];
    Corners local = {Triple(), m_vertices[1] - origin, m_vertices[2] - origin};

    // First turn: the edge from corner 0 to corner 2 onto +x. An edge already
    // along +x needs no turn; one along -x has no defined axis and takes a half turn.
    const Triple edge = local[2].normalize();
    Triple firstAxis = edge.cross(kXAxis).normalize();
    float firstAngle = degreesFromCosine(edge.dot(kXAxis));
    if (firstAxis.length() == 0.0f && edge.getX() < 0.0f) {
        firstAxis = kHalfTurnAxis;
        firstAngle = kHalfTurn;
    }
    const Matrix firstTurn = rotation(firstAngle, firstAxis);
    rotateAll(local, firstTurn);

    // Second turn: about x, bringing corner 1 into the x-z plane with z > 0.
    const Triple side(0.0f, local[1].getY(), local[1].getZ());
    const float secondAngle = degreesFromCosine(side.getZ() / side.length());
    const Triple secondAxis = side.getY() < 0.0f ? kXAxis * -1.0f : kXAxis;
    const Matrix secondTurn = rotation(secondAngle, secondAxis);
    rotateAll(local, secondTurn);

    const Matrix toLocal = multiply(multiply(secondTurn, firstTurn), translation(origin * -1.0f));
    const Matrix toWorld =
        multiply(multiply(translation(origin), rotation(-firstAngle, firstAxis)), rotation(-secondAngle, secondAxis));
    return new LocalFrame(local, getColor(), toLocal, toWorld);
}
