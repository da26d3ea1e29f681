#pragma once

// Copies "userguide.txt" to standard output line by line; a file that is
// missing, is no regular file or cannot be read prints nothing.
void printUserGuide();

// Ends an attempt: counts it, congratulates a ball in the hole, prints the
// score line and starts timing the next attempt.
void reportAttempt();

// Minutes since the attempt started, as the report gives them.
double attemptMinutes();

// Elapsed time since the process started, in whole seconds.
double presentSeconds();
