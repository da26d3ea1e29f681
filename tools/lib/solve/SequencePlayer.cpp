/*
 * Chains strokes so that the end of one decides where the next starts. The same rule, nextPlace,
 * also decides when to stop, and holesOut reads the success of a sequence off its last stroke.
 */
#include "solve/SequencePlayer.h"

#include "play/CourseRules.h"
#include "play/StrokeSimulator.h"

std::vector<PlayedStroke> SequencePlayer::play(const Triple& start, const std::vector<Stroke>& strokes,
                                               bool recordPaths)
{
    std::vector<PlayedStroke> played;
    Triple place = start;
    for (const Stroke& stroke : strokes) {
        PlayedStroke& now = played.emplace_back();
        now.stroke = stroke;
        now.from = place;
        // Left empty when no paths are wanted, so the simulator is handed an observer with nothing
        // to call.
        StrokeSimulator::FrameObserver record;
        if (recordPaths) {
            now.path.push_back(now.from);
            record = [&now](int, const Triple& position, const Triple&) { now.path.push_back(position); };
        }
        now.result = m_simulator.play(now.from, now.stroke, StrokeSimulator::kDefaultMaxFrames, record);
        // A captured ball is set on the cup's centre after its last step.
        if (recordPaths && now.result.ending == StrokeEnding::Holed) {
            now.path.push_back(now.result.position);
        }
        // The stroke is already in the list here, so the last entry shows why play stopped, and
        // the list can be shorter than the strokes given.
        const std::optional<Triple> next = nextPlace(now.result, m_simulator.getRules());
        if (!next) {
            break;
        }
        place = *next;
    }
    return played;
}

StrokeResult SequencePlayer::settle(const Triple& start, const Triple& velocity)
{
    // Only a velocity of exactly zero skips the roll, and the frames then keep their default.
    if (velocity.length() == 0.0f) {
        StrokeResult resting;
        resting.ending = StrokeEnding::Rest;
        resting.position = start;
        return resting;
    }
    return m_simulator.roll(start, velocity);
}

std::optional<Triple> SequencePlayer::nextPlace(const StrokeResult& result, const CourseRules& rules)
{
    switch (result.ending) {
    case StrokeEnding::Rest:
        return result.position;
    case StrokeEnding::Fell:
        // The position where the ball fell is not used.
        return rules.getResetPosition();
    case StrokeEnding::Holed:
    case StrokeEnding::Moving:
        break;
    }
    // Holed and still moving both give nothing, so a caller that must tell them apart has to look
    // at the ending.
    return std::nullopt;
}

bool SequencePlayer::holesOut(const std::vector<PlayedStroke>& played)
{
    return !played.empty() && played.back().result.ending == StrokeEnding::Holed;
}
