#pragma once

#include "TuningControl.h"

#include <list>
#include <string>
#include <tuple>

// Base of objects that link callbacks to tuning parameters: the links it adds
// are removed when it is destroyed or attached to another control.
class CTuningControlListener
{
public:
    template <std::size_t N>
    using TLinkId = TuningControl::TLinkId<N>;

    CTuningControlListener();
    explicit CTuningControlListener(TuningControl* control);
    virtual ~CTuningControlListener();
    CTuningControlListener(const CTuningControlListener&) = delete;
    CTuningControlListener& operator=(const CTuningControlListener&) = delete;

    void SetTuningControl(TuningControl* control);
    float GetParameter(const std::string& name, float defaultValue) const;

    const TLinkId<1>& AddParameterLink(const std::string& name, const TuningControl::TLinkCallable<1>& callable);
    const TLinkId<2>& AddParameterLink(const std::string& name1, const std::string& name2,
                                       const TuningControl::TLinkCallable<2>& callable);
    const TLinkId<3>& AddParameterLink(const std::string& name1, const std::string& name2, const std::string& name3,
                                       const TuningControl::TLinkCallable<3>& callable);
    const TLinkId<4>& AddParameterLink(const std::string& name1, const std::string& name2, const std::string& name3,
                                       const std::string& name4, const TuningControl::TLinkCallable<4>& callable);
    const TLinkId<5>& AddParameterLink(const std::string& name1, const std::string& name2, const std::string& name3,
                                       const std::string& name4, const std::string& name5,
                                       const TuningControl::TLinkCallable<5>& callable);

    void ClearParameterLink(const TLinkId<1>& id);
    void ClearParameterLink(const TLinkId<2>& id);
    void ClearParameterLink(const TLinkId<3>& id);
    void ClearParameterLink(const TLinkId<4>& id);
    void ClearParameterLinks();

protected:
    TuningControl* m_TuningControl = nullptr;

private:
    template <std::size_t N, typename... Names>
    const TLinkId<N>& AddLink(const char* signature, const TuningControl::TLinkCallable<N>& callable,
                              const Names&... names);
    template <std::size_t N>
    void ClearLink(const char* signature, const TLinkId<N>& id);
    template <std::size_t N>
    void ClearLinksOf();

    std::tuple<std::list<TLinkId<1>>, std::list<TLinkId<2>>, std::list<TLinkId<3>>, std::list<TLinkId<4>>,
               std::list<TLinkId<5>>>
        m_Links;
};
