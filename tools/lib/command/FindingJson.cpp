/*
 * Builds the JSON objects for a finding's face and cause.
 */
#include "command/FindingJson.h"

#include "command/CourseCheck.h"

namespace FindingJson {

nlohmann::json face(const CourseCheck& check, int face)
{
    const FaceSource* source = check.getMap() ? check.getMap()->of(face) : nullptr;
    // Stays null when there is no source map, or the map has no entry for this face, so the
    // "layout" key is written in every case.
    nlohmann::json layout = nullptr;
    if (source) {
        layout = {{"file", check.getMap()->getLayout()},
                  {"line", source->line},
                  {"piece", FaceSource::nameOf(source->piece)},
                  {"part", FaceSource::nameOf(source->part)}};
    }
    return {{"face", face}, {"line", check.getLines().lineOf(face)}, {"layout", layout}};
}

nlohmann::json cause(const FindingCause::Diagnosis& diagnosis)
{
    return {{"name", FindingCause::nameOf(diagnosis.cause)}, {"why", diagnosis.why}, {"mend", diagnosis.mend}};
}

} // namespace FindingJson
