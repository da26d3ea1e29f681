#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "explore/FaceCrossings.h"
#include "course/Polygon.h"

namespace {

struct Step {
    const char* name;
    Triple from;
    Triple to;
    int face;  // -1 for none
    bool fromBehind;
};

std::ostream& operator<<(std::ostream& out, const Step& step)
{
    return out << step.name;
}

// Two floors, front up: face 0 at height -1, face 1 above it at height 0, both
// over x and z from 0 to 2 (the triangle's hypotenuse runs from (0, 2) to (2, 0)).
class FaceCrossingsStep : public testing::TestWithParam<Step> {
protected:
    FaceCrossingsStep()
    {
        for (const float y : {-1.0f, 0.0f}) {
            m_owned.push_back(std::make_unique<Polygon>(
                3, std::vector<Triple>{Triple(0, y, 0), Triple(0, y, 2), Triple(2, y, 0)}, Color(0, 0.6, 0)));
            m_faces.push_back(m_owned.back().get());
        }
    }

    std::vector<std::unique_ptr<Polygon>> m_owned;
    std::vector<Polygon*> m_faces;
};

TEST_P(FaceCrossingsStep, FindsTheFirstFaceGoneThrough)
{
    const Step& step = GetParam();
    const FaceCrossings crossings(m_faces);
    const std::optional<FaceCrossing> found = crossings.first(step.from, step.to, 7);
    if (step.face < 0) {
        EXPECT_FALSE(found) << found->face;
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->face, step.face);
    EXPECT_EQ(found->fromBehind, step.fromBehind);
    EXPECT_EQ(found->frame, 7);
    EXPECT_FLOAT_EQ(found->where.getX(), 0.5f);
    EXPECT_FLOAT_EQ(found->where.getZ(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FaceCrossingsStep,
    testing::Values(Step{"down through the top floor", Triple(0.5f, 1, 0.5f), Triple(0.5f, -0.5f, 0.5f), 1, false},
                    Step{"down through both", Triple(0.5f, 1, 0.5f), Triple(0.5f, -3, 0.5f), 1, false},
                    Step{"up through both", Triple(0.5f, -3, 0.5f), Triple(0.5f, 1, 0.5f), 0, true},
                    Step{"onto the plane", Triple(0.5f, 0.2f, 0.5f), Triple(0.5f, 0, 0.5f), 1, false},
                    Step{"off the plane", Triple(0.5f, 0, 0.5f), Triple(0.5f, 0.5f, 0.5f), -1, false},
                    Step{"above", Triple(0.5f, 1, 0.5f), Triple(0.5f, 0.1f, 0.5f), -1, false},
                    Step{"beside the triangle", Triple(1.5f, 1, 1.5f), Triple(1.5f, -0.5f, 1.5f), -1, false},
                    Step{"along the floor", Triple(0, 0, 0.5f), Triple(1, 0, 0.5f), -1, false}),
    [](const testing::TestParamInfo<Step>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
