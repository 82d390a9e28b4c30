#include "CTuningControlListener.h"

#include "TuningLog.h"
#include "util.h"

#include <algorithm>

CTuningControlListener::CTuningControlListener() = default;

CTuningControlListener::CTuningControlListener(TuningControl* control)
    : m_TuningControl(control)
{
}

CTuningControlListener::~CTuningControlListener()
{
    ClearParameterLinks();
}

void CTuningControlListener::SetTuningControl(TuningControl* control)
{
    if (control == m_TuningControl)
        return;
    if (m_TuningControl)
        TuningLog(FormatString("%s: Tuning conttol's already set.", __PRETTY_FUNCTION__));
    ClearParameterLinks();
    m_TuningControl = control;
}

float CTuningControlListener::GetParameter(const std::string& name, float defaultValue) const
{
    if (!m_TuningControl)
    {
        TuningLog(FormatString("%s: Tuning control isn't set.", __PRETTY_FUNCTION__));
        return defaultValue;
    }
    return m_TuningControl->GetParameter(name, defaultValue).Value;
}

template <std::size_t N, typename... Names>
const CTuningControlListener::TLinkId<N>& CTuningControlListener::AddLink(
    const char* signature, const TuningControl::TLinkCallable<N>& callable, const Names&... names)
{
    if (!m_TuningControl)
    {
        TuningLog(FormatString("%s: Tuning control isn't set.", signature));
        static const TLinkId<N> noLink;
        return noLink;
    }
    auto& links = std::get<N - 1>(m_Links);
    links.push_back(m_TuningControl->AddParameterLink(names..., callable));
    return links.back();
}

template <std::size_t N>
void CTuningControlListener::ClearLink(const char* signature, const TLinkId<N>& id)
{
    auto& links = std::get<N - 1>(m_Links);
    const auto found = std::find(links.begin(), links.end(), id);
    if (found == links.end())
    {
        TuningLog(FormatString("%s: id not found.", signature));
        return;
    }
    // The id may be the stored element itself: take the positions first.
    const TLinkId<N> positions = *found;
    links.erase(found);
    m_TuningControl->RemoveParameterLink<N>(positions);
}

const CTuningControlListener::TLinkId<1>& CTuningControlListener::AddParameterLink(
    const std::string& name, const TuningControl::TLinkCallable<1>& callable)
{
    return AddLink<1>(__PRETTY_FUNCTION__, callable, name);
}

const CTuningControlListener::TLinkId<2>& CTuningControlListener::AddParameterLink(
    const std::string& name1, const std::string& name2, const TuningControl::TLinkCallable<2>& callable)
{
    return AddLink<2>(__PRETTY_FUNCTION__, callable, name1, name2);
}

const CTuningControlListener::TLinkId<3>& CTuningControlListener::AddParameterLink(
    const std::string& name1, const std::string& name2, const std::string& name3,
    const TuningControl::TLinkCallable<3>& callable)
{
    return AddLink<3>(__PRETTY_FUNCTION__, callable, name1, name2, name3);
}

const CTuningControlListener::TLinkId<4>& CTuningControlListener::AddParameterLink(
    const std::string& name1, const std::string& name2, const std::string& name3, const std::string& name4,
    const TuningControl::TLinkCallable<4>& callable)
{
    return AddLink<4>(__PRETTY_FUNCTION__, callable, name1, name2, name3, name4);
}

const CTuningControlListener::TLinkId<5>& CTuningControlListener::AddParameterLink(
    const std::string& name1, const std::string& name2, const std::string& name3, const std::string& name4,
    const std::string& name5, const TuningControl::TLinkCallable<5>& callable)
{
    return AddLink<5>(__PRETTY_FUNCTION__, callable, name1, name2, name3, name4, name5);
}

void CTuningControlListener::ClearParameterLink(const TLinkId<1>& id)
{
    ClearLink<1>(__PRETTY_FUNCTION__, id);
}

void CTuningControlListener::ClearParameterLink(const TLinkId<2>& id)
{
    ClearLink<2>(__PRETTY_FUNCTION__, id);
}

void CTuningControlListener::ClearParameterLink(const TLinkId<3>& id)
{
    ClearLink<3>(__PRETTY_FUNCTION__, id);
}

void CTuningControlListener::ClearParameterLink(const TLinkId<4>& id)
{
    ClearLink<4>(__PRETTY_FUNCTION__, id);
}

template <std::size_t N>
void CTuningControlListener::ClearLinksOf()
{
    auto& links = std::get<N - 1>(m_Links);
    if (m_TuningControl)
        for (const TLinkId<N>& id : links)
            m_TuningControl->RemoveParameterLink<N>(id);
    links.clear();
}

void CTuningControlListener::ClearParameterLinks()
{
    ClearLinksOf<1>();
    ClearLinksOf<2>();
    ClearLinksOf<3>();
    ClearLinksOf<4>();
    ClearLinksOf<5>();
}
