/*
 * Adds up the strokes of all courses, whoever played them.
 */
#include "record/Recording.h"

int Recording::strokeCount() const
{
    int count = 0;
    for (const Course& course : courses) {
        count += static_cast<int>(course.strokes.size());
    }
    return count;
}
