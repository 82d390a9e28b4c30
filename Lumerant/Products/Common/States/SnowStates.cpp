#include "Common/States/SnowStates.h"

void SnowStates::Create(TuningControl* tuning, AmountSetter amountSetter, RateSetter rateSetter)
{
    SetTuningControl(tuning);
    m_AmountSetter = std::move(amountSetter);
    m_RateSetter = std::move(rateSetter);

    GetParameter("Snowfall.NumParticlesPerSecondNoSnow", 0.0f);
    GetParameter("Snowfall.NumParticlesPerSecondSnow", 500.0f);
    AddParameterLink("Snowfall.NumParticlesPerSecondNoSnow", "Snowfall.NumParticlesPerSecondSnow",
                     [this](float noSnow, float snow) {
                         m_NoSnowRate = static_cast<int>(noSnow);
                         m_SnowRate = static_cast<int>(snow);
                         UpdateRate();
                     });

    m_Controller.AddState("Snow");
    m_Controller.AddState("NoSnow");
    m_Controller.AddToTuningControl(tuning, "States.");
    m_Item.m_Values = {{0, 1.0f}, {1, 0.0f}};
    m_Item.m_Setter = [this](float amount) { SetSnowAmount(amount); };
    m_Controller.AddStateItem(&m_Item);
    m_Controller.Update();
}

void SnowStates::SetSnowAmount(float amount)
{
    m_SnowAmount = amount;
    if (m_AmountSetter)
        m_AmountSetter(amount);
    UpdateRate();
}

void SnowStates::UpdateRate()
{
    const int blended = static_cast<int>(static_cast<float>(m_SnowRate) * m_SnowAmount +
                                         static_cast<float>(m_NoSnowRate) * (1.0f - m_SnowAmount));
    m_Rate = static_cast<int>(static_cast<float>(blended) / rateDivisor);
    if (m_RateSetter)
        m_RateSetter(m_Rate);
}
