#pragma once

// The audio library is loaded at run time; its entry points are process-wide
// function pointers of the same names, bound once by LoadBASSLibrary.
#define BASS_NO_PROTOTYPES
#include <bass.h>

#include <string>

#define KELVANE_DECLARE_BASS_POINTER(result, name, parameters) extern result(*name) parameters;
BASS_ENTRY_POINTS(KELVANE_DECLARE_BASS_POINTER)
#undef KELVANE_DECLARE_BASS_POINTER

// Loads "libbass.so" from the program's own folder (an installed program:
// from the installation's library folder) and binds every entry
// point. True when bound (at once after the first success); false, with
// nothing logged, when the library is missing or lacks an entry point.
bool LoadBASSLibrary();

// Starts the bound library on the default device at 44100 Hz with 3D sound.
bool StartBASSOutput();

// The name of the library's current error code; codes without a name as decimal numbers.
std::string GetBASSErrorName();
