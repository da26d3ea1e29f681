#pragma once

// Wall-clock milliseconds since the process started, from a steady clock.
long long elapsedMilliseconds();
