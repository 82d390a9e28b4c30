#include "Drifthollow/Fireworks/FireWorkTuningValues.h"

#include <TuningControl.h>

#include <utility>

FireWorkTuningValues::FireWorkTuningValues(TuningControl* tuning, std::string prefix)
    : m_Tuning(tuning),
      m_Prefix(std::move(prefix))
{
}

float FireWorkTuningValues::Value(const char* key) const
{
    return m_Tuning->GetParameterRecord(m_Prefix + key).Value;
}

int FireWorkTuningValues::Count(const char* key) const
{
    return static_cast<int>(Value(key));
}
