/*
 * Runs the face-grid contact search and the brute-force search on equal inputs and reports where
 * their answers part, down to the last bit. Both work on one face list, so the faces they find can
 * be compared by address. A test either calls search() and hands the pair to sameSearch(), or sets
 * both balls with place() and then calls step() frame after frame. Differences are gathered as
 * text, and verdict() takes empty text as success.
 */
#pragma once

#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "ball/Movement.h"
#include "ball/Physics.h"
#include "course/Polygon.h"

// The inputs and outputs of one contact search.
struct SearchState {
    std::vector<int> excluded;
    Polygon* support = nullptr;
    Triple position;
    Triple velocity;
    Triple contactPosition;
    double remaining = 0.0;
    Polygon* result = nullptr;
};

// Stricter than ==: 0.0 and -0.0 differ here, while a NaN equals another with the same bits. It
// suits types without padding, such as float and double, since padding bytes would be compared
// too.
template <typename T>
bool sameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Chosen over the template for a Triple, so the three coordinates decide and not the object's raw
// memory.
inline bool sameBits(const Triple& a, const Triple& b)
{
    return sameBits(a.getX(), b.getX()) && sameBits(a.getY(), b.getY()) && sameBits(a.getZ(), b.getZ());
}

// Exact values, so that a difference in the last bit shows.
inline std::string exactly(const Triple& t)
{
    std::ostringstream out;
    out << std::hexfloat << '(' << t.getX() << ", " << t.getY() << ", " << t.getZ() << ')';
    return out.str();
}

// Two balls in the same state over the same faces: one moved through the face
// grid, the other by the brute force that tests every face, the reference.
class SideBySide {
public:
    SideBySide(std::vector<Polygon*>& faces, double radius)
        : m_faces(faces), m_indexedBall(makeSphere(radius), new Movement(Triple(), Triple())),
          m_referenceBall(makeSphere(radius), new Movement(Triple(), Triple())), m_indexed(&m_indexedBall, &faces),
          m_reference(&m_referenceBall, &faces, Physics::Search::BruteForce)
    {
    }
    // Each Physics works on the address of a ball in this object; a copy's would still move the
    // balls of the source.
    SideBySide(const SideBySide&) = delete;
    SideBySide& operator=(const SideBySide&) = delete;

    // A step taken through this moves the indexed ball alone; place() puts the two level again.
    Physics& indexed() { return m_indexed; }

    // One contact search from start by each; the indexed result first.
    std::pair<SearchState, SearchState> search(const SearchState& start)
    {
        return {searchWith(m_indexed, start), searchWith(m_reference, start)};
    }

    testing::AssertionResult sameSearch(const SearchState& indexed, const SearchState& reference) const
    {
        std::ostringstream differences;
        if (indexed.result != reference.result) {
            differences << " face met: " << indexOf(indexed.result) << " against " << indexOf(reference.result);
        }
        if (indexed.support != reference.support) {
            differences << " support: " << indexOf(indexed.support) << " against " << indexOf(reference.support);
        }
        describe(differences, "position", indexed.position, reference.position);
        describe(differences, "contact position", indexed.contactPosition, reference.contactPosition);
        if (!sameBits(indexed.remaining, reference.remaining)) {
            differences << std::hexfloat << " remaining: " << indexed.remaining << " against " << reference.remaining;
        }
        // Order counts: the same faces excluded in another order are a difference too.
        if (indexed.excluded != reference.excluded) {
            differences << " excluded lists differ";
        }
        return verdict(differences);
    }

    void place(const Triple& position, const Triple& velocity)
    {
        m_indexedBall.setState(position, velocity);
        m_referenceBall.setState(position, velocity);
    }

    Triple position() const { return m_indexedBall.getCenter(); }

    // One motion step of each ball; atRest is the indexed step's answer.
    testing::AssertionResult step(bool& atRest)
    {
        // Both balls step before anything is compared, so they stay on the same frame even when
        // this one fails.
        atRest = m_indexed.step();
        const bool referenceAtRest = m_reference.step();
        const Triple position = m_indexedBall.getCenter();
        const Triple velocity = m_indexedBall.getVelocity();
        if (atRest == referenceAtRest && sameBits(position, m_referenceBall.getCenter()) &&
            sameBits(velocity, m_referenceBall.getVelocity())) {
            return testing::AssertionSuccess();
        }
        std::ostringstream differences;
        // Written whether or not the answers differ, so the text is not empty and verdict()
        // reports a failure.
        differences << " at rest: " << atRest << " against " << referenceAtRest;
        describe(differences, "position", position, m_referenceBall.getCenter());
        describe(differences, "velocity", velocity, m_referenceBall.getVelocity());
        return verdict(differences);
    }

private:
    static Sphere makeSphere(double radius) { return Sphere(Triple(), radius, Color(1, 1, 1)); }

    // Takes the state by value: the search works on this copy's fields and the caller's start
    // stays as it was, ready for the other search.
    static SearchState searchWith(Physics& physics, SearchState state)
    {
        state.result = physics.findFirstContact(state.excluded, state.support, state.position, state.velocity,
                                                state.contactPosition, state.remaining);
        return state;
    }

    static void describe(std::ostream& out, const char* what, const Triple& indexed, const Triple& reference)
    {
        if (!sameBits(indexed, reference)) {
            out << ' ' << what << ": " << exactly(indexed) << " against " << exactly(reference);
        }
    }

    static testing::AssertionResult verdict(const std::ostringstream& differences)
    {
        if (differences.str().empty()) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "indexed against brute force:" << differences.str();
    }

    // Gives failure messages a readable number for a face: its place in the list, or -1 for a
    // pointer not found there.
    long indexOf(const Polygon* face) const
    {
        for (std::size_t i = 0; i < m_faces.size(); ++i) {
            if (m_faces[i] == face) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }

    std::vector<Polygon*>& m_faces;
    // The balls are declared before the Physics objects, which take their addresses, so they are
    // built first and destroyed last.
    Ball m_indexedBall;
    Ball m_referenceBall;
    Physics m_indexed;
    Physics m_reference;
};
