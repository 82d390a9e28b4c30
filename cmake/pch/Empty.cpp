// Carries the precompiled header of its target; no code of its own.
