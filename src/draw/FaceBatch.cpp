#include "draw/FaceBatch.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include "course/Polygon.h"

namespace {

// Faces a batch: few enough that a batch at the edge of the view sends little
// that is not seen, many enough that the batches are quickly tested.
constexpr std::size_t kFacesPerBatch = 256;
constexpr int kBoxCorners = 8;
constexpr int kMatrixSize = 16;
// A batch is left out only when all its corners lie beyond one side of the
// view volume by more than this share of their distance from the eye (w):
// far more than the rounding of the matrices and of the box, in float.
constexpr double kOutsideMargin = 1e-4;

using Matrix = std::array<double, kMatrixSize>;

Matrix currentMatrix(GLenum which)
{
    std::array<GLfloat, kMatrixSize> m{};
    glGetFloatv(which, m.data());
    Matrix result{};
    std::copy(m.begin(), m.end(), result.begin());
    return result;
}

using Point = std::array<double, 4>;

// m * p for a column-major matrix.
Point transformed(const Matrix& m, const Point& p)
{
    Point product{};
    for (int row = 0; row < 4; ++row) {
        product[row] = m[row] * p[0] + m[row + 4] * p[1] + m[row + 8] * p[2] + m[row + 12] * p[3];
    }
    return product;
}

void setColor(const Polygon& face)
{
    const Color color = face.getColor();
    glColor3f(static_cast<float>(color.getRed()), static_cast<float>(color.getGreen()),
              static_cast<float>(color.getBlue()));
}

// Whether the box lies wholly beyond one of the six sides of the clip volume
// (-w <= x, y, z <= w), the model-view and then the projection matrix taking
// it to clip coordinates.
bool outsideView(const std::array<float, 3>& low, const std::array<float, 3>& high, const Matrix& modelView,
                 const Matrix& projection)
{
    std::array<Point, kBoxCorners> corners{};
    for (int c = 0; c < kBoxCorners; ++c) {
        const Point p{(c & 1) ? high[0] : low[0], (c & 2) ? high[1] : low[1], (c & 4) ? high[2] : low[2], 1.0};
        corners[c] = transformed(projection, transformed(modelView, p));
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (const double side : {1.0, -1.0}) {
            bool allBeyond = true;
            for (const Point& v : corners) {
                const double w = v[3];
                const double beyond = side * v[axis] - w;
                allBeyond = allBeyond && beyond > kOutsideMargin * (std::fabs(w) + std::fabs(v[axis]));
            }
            if (allBeyond) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

FaceBatch::FaceBatch(const std::vector<Polygon*>* faces) : m_faces(faces) {}

void FaceBatch::draw()
{
    m_batchesSent = 0;
    // With no faces nothing is drawn and no state is touched, as with no face drawing itself.
    if (m_faces->empty()) {
        return;
    }
    if (m_boundedFaces != m_faces->size()) {
        bound();
    }
    glPolygonMode(GL_FRONT, GL_FILL);
    glPolygonMode(GL_BACK, GL_LINE);
    const Matrix modelView = currentMatrix(GL_MODELVIEW_MATRIX);
    const Matrix projection = currentMatrix(GL_PROJECTION_MATRIX);
    for (std::size_t i = 0; i < m_batches.size(); ++i) {
        const Batch& batch = m_batches[i];
        if (!batch.bounded || !outsideView(batch.low, batch.high, modelView, projection)) {
            send(i);
            ++m_batchesSent;
        }
    }
    // As after the last face's own draw, whether its batch was sent or not.
    setColor(*m_faces->back());
}

// The boxes of the batches, from the faces' corners.
void FaceBatch::bound()
{
    m_batches.clear();
    const std::size_t count = m_faces->size();
    for (std::size_t first = 0; first < count; first += kFacesPerBatch) {
        m_batches.push_back(boundBatch(first, std::min(count, first + kFacesPerBatch)));
    }
    m_boundedFaces = count;
}

FaceBatch::Batch FaceBatch::boundBatch(std::size_t first, std::size_t end) const
{
    Batch batch{{}, {}, true};
    bool empty = true;
    for (std::size_t f = first; f < end; ++f) {
        for (const Triple& corner : (*m_faces)[f]->getVertices()) {
            const float p[3] = {corner.getX(), corner.getY(), corner.getZ()};
            for (int axis = 0; axis < 3; ++axis) {
                batch.bounded = batch.bounded && std::isfinite(p[axis]);
                batch.low[axis] = empty ? p[axis] : std::min(batch.low[axis], p[axis]);
                batch.high[axis] = empty ? p[axis] : std::max(batch.high[axis], p[axis]);
            }
            empty = false;
        }
    }
    return batch;
}

// The same calls as each face's draw, in the same order, less the polygon
// modes repeated and the triangles broken for every face.
void FaceBatch::send(std::size_t batch) const
{
    const std::size_t first = batch * kFacesPerBatch;
    const std::size_t end = std::min(m_faces->size(), first + kFacesPerBatch);
    glBegin(GL_TRIANGLES);
    for (std::size_t f = first; f < end; ++f) {
        const Polygon& face = *(*m_faces)[f];
        setColor(face);
        for (const Triple& corner : face.getVertices()) {
            glVertex3f(corner.getX(), corner.getY(), corner.getZ());
        }
    }
    glEnd();
}
