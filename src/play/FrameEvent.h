#pragma once

// What one frame of play did (playFrame tells it).
enum class FrameEvent {
    // The ball's centre was below the fall height: nothing moved.
    Fell,
    // The ball's centre was within the capture distance of the cup: it now lies
    // on the cup's centre and did not move.
    Captured,
    // The ball had no speed: nothing moved.
    AtRest,
    // The caller withheld the motion step (a stroke's frames ran out).
    Held,
    // One motion step moved the ball, and it still moves.
    Stepped,
    // One motion step moved the ball and brought it to rest.
    Stopped,
    // The ball already lay in the cup: nothing happens until the attempt starts again.
    Complete,
};
