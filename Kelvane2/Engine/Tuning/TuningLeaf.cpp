#include "TuningLeaf.h"

#include "TuningRowPainter.h"
#include "util.h"

#include <algorithm>
#include <cmath>

TuningControl::CLeaf::CLeaf(TuningArena& arena)
    : Values(arena)
{
}

bool TuningControl::CLeaf::IsLeaf() const
{
    return true;
}

int TuningControl::CLeaf::GetLineCount() const
{
    if (!IsVisible())
        return 0;
    return Info.IsVector && Expanded ? 1 + static_cast<int>(Values.size()) : 1;
}

TuningControl::TLineNode TuningControl::CLeaf::GetLineNode(int row, const std::string& fullName)
{
    return TLineNode{this, Info.IsVector ? row - 1 : 0, fullName};
}

void TuningControl::CLeaf::Draw(TextureText& text, const TViewLayout& layout, int row, int depth,
                                const std::string& name, int firstRow, bool detail) const
{
    if (!IsVisible())
        return;
    const bool highlighted = Selected && SelectedValue == (Info.IsVector ? -1 : 0);
    TuningRowPainter painter(text, layout, row, firstRow, depth, highlighted);
    if (!Info.IsVector)
    {
        painter.Write(name + " = ", layout.NameColour);
        painter.Write(Values.front().ToString(), layout.ValueColour);
        painter.Write(" ", layout.NameColour);
        painter.Write(DetailText(detail && highlighted), layout.DetailColour);
        return;
    }
    painter.Write((Expanded ? "- " : "+ ") + name + " ", layout.NameColour);
    painter.Write(DetailText(detail && highlighted), layout.DetailColour);
    if (!Expanded)
        return;
    for (size_t i = 0; i < Values.size(); ++i)
    {
        const int index = static_cast<int>(i);
        TuningRowPainter valueRow(text, layout, row + 1 + index, firstRow, depth + 1,
                                  Selected && SelectedValue == index);
        valueRow.Write(FormatString("[%d] = ", index), layout.NameColour);
        valueRow.Write(Values[i].ToString(), layout.ValueColour);
    }
}

std::string TuningControl::CLeaf::DetailText(bool detailed) const
{
    if (Info.Type == Bool)
        return std::string();
    if (!detailed)
        return "(..)";
    std::string text = "(" + TValue::FormatNumber(std::pow(10.0f, static_cast<float>(Info.StepExponent)), Info.Type);
    if (Info.HasMin || Info.HasMax)
        text += " [" + (Info.HasMin ? TValue::FormatNumber(Info.Min, Info.Type) : "..") + " - " +
                (Info.HasMax ? TValue::FormatNumber(Info.Max, Info.Type) : "..") + "]";
    return text + ")";
}

void TuningControl::CLeaf::SaveValues(FILE* file, std::string path) const
{
    std::fprintf(file, "%s%s%s", Info.Commented || !IsUsed() ? "#" : "", path.c_str(), Info.IsVector ? "[]" : "");
    for (size_t i = 0; i < Values.size(); ++i)
        std::fprintf(file, i == 0 ? " %f" : "; %f", static_cast<double>(Values[i].Value));
    if (Info.StepExponent != 0)
        std::fprintf(file, " %f", static_cast<double>(std::pow(10.0f, static_cast<float>(Info.StepExponent))));
    if (Info.HasMin || Info.HasMax)
    {
        std::fputs(" <", file);
        if (Info.HasMin)
            std::fprintf(file, "%f", static_cast<double>(Info.Min));
        std::fputs(", ", file);
        if (Info.HasMax)
            std::fprintf(file, "%f", static_cast<double>(Info.Max));
        std::fputs(">", file);
    }
    switch (Info.Type)
    {
    case Float:
        if (Info.PrecisionExponent != -5)
            std::fprintf(file, " (%i)", Info.PrecisionExponent);
        break;
    case Int:
        std::fputs(" (int)", file);
        break;
    case Bool:
        std::fputs(" (bool)", file);
        break;
    }
    for (const TLabel& label : Info.Labels)
        std::fprintf(file, " {%s = %f}", label.Name.c_str(), static_cast<double>(label.Value));
    std::fputs("\n", file);
}

void TuningControl::CLeaf::SaveExpanded(FILE* file, std::string path) const
{
    if (Info.IsVector && Expanded)
        std::fprintf(file, "%%%s[] \n", path.c_str());
}

bool TuningControl::CLeaf::IsCommented() const
{
    return Info.Commented;
}

bool TuningControl::CLeaf::IsVisible() const
{
    return Shown && !Info.Commented;
}

bool TuningControl::CLeaf::IsUsed() const
{
    return Used;
}

void TuningControl::CLeaf::CommentAll()
{
    Info.Commented = true;
}

void TuningControl::CLeaf::SetShown(bool shown)
{
    Shown = shown;
}

void TuningControl::CLeaf::Assign(const TParameterInfo& info, const std::vector<float>& values)
{
    Info = info;
    if (Info.Type == Int)
    {
        Info.StepExponent = std::max(Info.StepExponent, 0);
        Info.PrecisionExponent = std::max(Info.PrecisionExponent, 0);
    }
    else if (Info.Type == Bool)
    {
        Info.StepExponent = 0;
        Info.PrecisionExponent = 0;
    }
    // Refilled in place: references to the first entry stay valid.
    Values.Reset(values.size());
    for (size_t i = 0; i < values.size(); ++i)
    {
        TValue& entry = Values[i];
        entry.DeclaredValue = values[i];
        entry.Value = values[i];
        entry.Info = &Info;
        entry.ShowLabel = !Info.Labels.empty() && entry.FindLabel() >= 0;
    }
}

void TuningControl::CLeaf::ClampValue(TValue& value)
{
    const TParameterInfo& info = *value.Info;
    if (info.HasMin && (value.Value < info.Min || std::isnan(value.Value)))
        value.Value = info.Min;
    if (info.HasMax && (info.Max < value.Value || std::isnan(value.Value)))
        value.Value = info.Max;
    if (info.Type == Bool)
        value.Value = !std::isnan(value.Value) && value.Value != 0.0f ? 1.0f : 0.0f;
}

void TuningControl::CLeaf::SetValue(float value)
{
    Values.front().Value = value;
    ClampValue(Values.front());
}

void TuningControl::CLeaf::MarkUsed()
{
    Used = true;
    Info.Commented = false;
}
