#pragma once

#include <ostream>
#include <string>
#include <vector>

// Copies "userguide.txt" to standard output line by line; a file that is
// missing, is no regular file or cannot be read prints nothing.
void printUserGuide();
// The player's game: the guide's account of the course, up to where it lists
// the plain game's keys, then the keys of the player's game as its window shows them.
void printPlayerGuide(const std::vector<std::string>& keys);
// The menu's keys as its window shows them, under a heading of their own.
void printMenuGuide(const std::vector<std::string>& keys);

// Ends an attempt: counts it, congratulates a ball in the hole, prints the
// score line and starts timing the next attempt.
void reportAttempt();

// Minutes since the attempt started, as the report gives them.
double attemptMinutes();

// Elapsed time since the process started, in whole seconds.
double presentSeconds();
