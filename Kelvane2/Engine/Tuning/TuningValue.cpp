#include "TuningControl.h"

#include "TruncateToInt.h"
#include "util.h"

#include <cmath>

void TuningControl::TParameterInfo::Reset()
{
    // The labels keep their storage for the next statement.
    std::vector<TLabel> labels = std::move(Labels);
    labels.clear();
    *this = TParameterInfo();
    Labels = std::move(labels);
}

int TuningControl::TValue::FindLabel() const
{
    const float tolerance = 0.5f * std::pow(10.0f, static_cast<float>(Info->PrecisionExponent));
    for (size_t i = 0; i < Info->Labels.size(); ++i)
        if (std::fabs(Info->Labels[i].Value - Value) < tolerance)
            return static_cast<int>(i);
    return -1;
}

std::string TuningControl::TValue::ToString() const
{
    if (!Text.empty())
        return Text;
    if (ShowLabel)
    {
        const int label = FindLabel();
        return label >= 0 ? Info->Labels[label].Name : "--Undefined--";
    }
    return FormatNumber(Value, Info->Type);
}

std::string TuningControl::TValue::FormatNumber(float value, TParameterType type)
{
    switch (type)
    {
    case Float:
        return FormatString("%g", static_cast<double>(value));
    case Int:
        return FormatString("%d", TruncateToInt(value));
    case Bool:
        return value != 0.0f ? "true" : "false";
    }
    return std::string();
}
