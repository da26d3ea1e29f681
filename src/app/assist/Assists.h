#pragma once

#include <memory>
#include <vector>

class AimLine;
class Camera;
class Club;
class Course;
class CourseRules;
class Polygon;

// The player's assists that the command line switched on: the read-out, the
// aim line and the camera keys. None of them changes the play; each only adds
// to what the window shows.
class Assists {
public:
    // Which assists are on.
    struct Choice {
        bool readOut = false;
        bool aimLine = false;
        bool cameraKeys = false;
    };

    // club and strokes: the game's club and its stroke count, read as they change.
    Assists(const Choice& choice, const Club& club, const int& strokes);
    ~Assists();
    Assists(const Assists&) = delete;
    Assists& operator=(const Assists&) = delete;

    // A course was loaded: the aim line rolls its strokes over these faces with
    // a ball of this radius by the course's rules, the assists show the play of
    // course, and camera draws them over every frame.
    void startCourse(std::vector<Polygon*>* faces, double ballRadius, const CourseRules& rules, const Course& course,
                     Camera& camera);

    // Drawn over each finished frame: the aim line while the ball rests, then the read-out.
    void drawOverlay();
    // The aim line alone, for a game whose read-out is its own.
    void drawAimLine();
    // The camera keys; keys that are not among them, or all keys without the option, do nothing.
    void runKey(unsigned char key);
    // While the club swings, the aim line would follow the club's shrinking
    // power: it hides from the swing's start until the ball rests again.
    void setSwinging(bool swinging) { m_swinging = swinging; }
    bool isSwinging() const { return m_swinging; }

    static constexpr unsigned char kBehindBallKey = 'b';
    static constexpr unsigned char kFromAboveKey = 't';

private:
    Choice m_choice;
    const Club& m_club;
    const int& m_strokes;
    const Course* m_course = nullptr;
    Camera* m_camera = nullptr;
    std::unique_ptr<AimLine> m_aimLine;
    bool m_swinging = false;
};
