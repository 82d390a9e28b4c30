#pragma once

// True when another instance of the program runs for this user. The first
// instance keeps a marker lock for its whole life; the kernel drops it when
// the process ends, so a crashed instance never blocks the next start.
bool CheckIfAlreadyRunning();

// The same question without taking the marker: whether another instance of
// the program runs for this user now.
bool AnotherInstanceRuns();

// Tells the maker's older wallpaper programs that this one starts: when one
// holds the lock file "Orvella Animated Wallpaper mutex", a one-byte message
// goes to the socket "Orvella Animated Wallpaper event" beside it. Errors
// are ignored.
void SignalOlderPrograms();
