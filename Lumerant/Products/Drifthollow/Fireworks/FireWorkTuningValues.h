#pragma once

#include <string>

class TuningControl;

// The firework's settings under one prefix of the tuning tree, read as the
// values file gives them: a missing one is created as 0.
class FireWorkTuningValues
{
public:
    FireWorkTuningValues(TuningControl* tuning, std::string prefix);

    // The value of prefix + key.
    float Value(const char* key) const;
    // The same as a count, its fraction dropped.
    int Count(const char* key) const;

private:
    TuningControl* m_Tuning;
    std::string m_Prefix;
};
