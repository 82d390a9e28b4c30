#include "CTuningControlListener.h"
#include "LogCapture.h"
#include "TuningBranch.h"
#include "TuningControl.h"
#include "TuningLeaf.h"
#include "TuningLinkRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::vector<float>>;

// Records every call of a link of N values.
template <std::size_t N>
struct Recorder
{
    Calls calls;

    TuningControl::TLinkCallable<N> Callable()
    {
        return Callable(std::make_index_sequence<N>());
    }

private:
    template <std::size_t... I>
    TuningControl::TLinkCallable<N> Callable(std::index_sequence<I...>)
    {
        return [this](TuningControl::TFloatArg<I>... values) { calls.push_back({values...}); };
    }
};

std::vector<std::string> Names(std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back("Link.P" + std::to_string(i));
    return names;
}

template <typename Target, std::size_t N, std::size_t... I>
auto AddLink(Target& target, const std::vector<std::string>& names, Recorder<N>& recorder, std::index_sequence<I...>)
    -> decltype(target.AddParameterLink(names[I]..., recorder.Callable()))
{
    return target.AddParameterLink(names[I]..., recorder.Callable());
}

template <std::size_t N>
void CheckLinkOfValues()
{
    SCOPED_TRACE(testing::Message() << N << " values");
    TuningControl tuning;
    const std::vector<std::string> names = Names(N);
    tuning.GetParameter(names.back(), 9.0f);
    Recorder<N> recorder;
    const TuningControl::TLinkId<N> id = AddLink(tuning, names, recorder, std::make_index_sequence<N>());

    ASSERT_EQ(id.size(), N);
    std::vector<float> expected(N, 0.0f);
    expected.back() = 9.0f;
    ASSERT_EQ(recorder.calls, Calls{expected});
    // Missing names were created as used floats of value 0.
    for (const std::string& name : names)
        EXPECT_TRUE(tuning.GetRoot().FindLeaf({"Link", name.substr(5)})->Used) << name;

    // Setting any of the names calls the link with all values in name order.
    for (std::size_t i = 0; i < N; ++i)
    {
        tuning.SetParameter(names[i], static_cast<float>(i + 1));
        expected[i] = static_cast<float>(i + 1);
        EXPECT_EQ(recorder.calls.back(), expected) << names[i];
    }
    EXPECT_EQ(recorder.calls.size(), N + 1);
}

template <std::size_t N>
void CheckListenerRemovesLinkOfValues()
{
    SCOPED_TRACE(testing::Message() << N << " values");
    TuningControl tuning;
    const std::vector<std::string> names = Names(N);
    Recorder<N> recorder;
    {
        CTuningControlListener listener(&tuning);
        AddLink(listener, names, recorder, std::make_index_sequence<N>());
        tuning.SetParameter(names.front(), 1.0f);
        EXPECT_EQ(recorder.calls.size(), 2u);
    }
    for (const std::string& name : names)
        tuning.SetParameter(name, 2.0f);
    EXPECT_EQ(recorder.calls.size(), 2u);
}

// A one-value and a two-value link on one parameter (the second also on "Other").
struct LinkedPair
{
    explicit LinkedPair(const TuningControl::TParameterInfo& info = TuningControl::TParameterInfo())
    {
        tuning.GetRoot().AddLeaf({"P"}, info, {0.0f});
        tuning.AddParameterLink("P", single.Callable());
        tuning.AddParameterLink("P", "Other", pair.Callable());
    }

    TuningControl tuning;
    Recorder<1> single;
    Recorder<2> pair;
};

class DoublingHandler : public TuningControl::CChangeHandler
{
public:
    void OnChange(TuningControl*, const std::string& name, float* value) override
    {
        names.push_back(name);
        *value *= factor;
    }
    float factor = 2.0f;
    std::vector<std::string> names;
};
}

TEST(TuningLinks, LinksOfOneToFiveValuesFireAtOnceAndOnEveryChange)
{
    CheckLinkOfValues<1>();
    CheckLinkOfValues<2>();
    CheckLinkOfValues<3>();
    CheckLinkOfValues<4>();
    CheckLinkOfValues<5>();
}

TEST(TuningLinks, OneValueLinkOnMissingParameterCreatesIt)
{
    TuningControl tuning;
    Recorder<1> recorder;
    tuning.AddParameterLink("Fog.Density", recorder.Callable());
    EXPECT_EQ(recorder.calls, (Calls{{0.0f}}));
    TuningControl::CLeaf* leaf = tuning.GetRoot().FindLeaf({"Fog", "Density"});
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(leaf->Used);
    EXPECT_EQ(leaf->Info.Type, TuningControl::Float);
}

TEST(TuningLinks, TwoValueLinkSeesStoredValuesInNameOrder)
{
    TuningControl tuning;
    tuning.GetParameter("A", 1.0f);
    tuning.GetParameter("B", 2.0f);
    Recorder<2> recorder;
    tuning.AddParameterLink("A", "B", recorder.Callable());
    tuning.SetParameter("B", 5.0f);
    tuning.SetParameter("A", 7.0f);
    EXPECT_EQ(recorder.calls, (Calls{{1, 2}, {1, 5}, {7, 5}}));
}

TEST(TuningLinks, OneValueLinksSeeThePassedValueAndOthersTheStoredOne)
{
    TuningControl::TParameterInfo flag;
    flag.Type = TuningControl::Bool;
    LinkedPair links(flag);

    links.tuning.SetParameter("P", 0.3f);
    EXPECT_EQ(links.tuning.GetParameterRecord("P").Value, 1.0f);
    EXPECT_EQ(links.single.calls.back(), std::vector<float>{0.3f});
    EXPECT_EQ(links.pair.calls.back(), (std::vector<float>{1.0f, 0.0f}));

    links.tuning.SetParameter("P", 0.0f);
    EXPECT_EQ(links.tuning.GetParameterRecord("P").Value, 0.0f);
}

TEST(TuningLinks, ChangeHandlerAdjustsWhatOneValueLinksSee)
{
    LinkedPair links;
    DoublingHandler handler;
    links.tuning.ChangeHandler = &handler;

    links.tuning.SetParameter("P", 3.0f);
    EXPECT_EQ(links.tuning.GetParameterRecord("P").Value, 3.0f);
    EXPECT_EQ(links.single.calls.back(), std::vector<float>{6.0f});
    EXPECT_EQ(links.pair.calls.back(), (std::vector<float>{3.0f, 0.0f}));
    EXPECT_EQ(handler.names, std::vector<std::string>{"P"});

    // Pushing a value to a name without links only asks the handler.
    links.tuning.CallParameterLinks("Unlinked", 1.0f);
    EXPECT_EQ(handler.names.back(), "Unlinked");
    EXPECT_FALSE(links.tuning.HasParameter("Unlinked"));
    links.tuning.ChangeHandler = nullptr;
}

TEST(TuningLinks, RefreshStoresOnlyChangesBeyondFloatEpsilon)
{
    struct Case
    {
        float change;
        float expectedStored;
    };
    // The parameter is bounded to 1.5, so a stored change is also clamped.
    const Case cases[] = {{1e-7f, 1.0f}, {1e-6f, 1.000001f}, {2.0f, 1.5f}};
    for (const Case& c : cases)
    {
        class AddingHandler : public TuningControl::CChangeHandler
        {
        public:
            explicit AddingHandler(float amount) : m_Amount(amount) {}
            void OnChange(TuningControl*, const std::string&, float* value) override { *value += m_Amount; }

        private:
            float m_Amount;
        } handler(c.change);

        TuningControl tuning;
        TuningControl::TParameterInfo info;
        info.HasMax = true;
        info.Max = 1.5f;
        tuning.GetRoot().AddLeaf({"P"}, info, {1.0f});
        Recorder<1> single;
        tuning.AddParameterLink("P", single.Callable());
        tuning.ChangeHandler = &handler;
        tuning.RefreshParameter("P");
        tuning.ChangeHandler = nullptr;

        EXPECT_EQ(tuning.GetParameterRecord("P").Value, c.expectedStored) << c.change;
        // One-value links see the stored value; the handler is not asked again.
        EXPECT_EQ(single.calls.back(), std::vector<float>{c.expectedStored}) << c.change;
    }
}

TEST(TuningLinks, LinksFireInInsertionOrderAndOncePerListedName)
{
    TuningControl tuning;
    std::vector<std::string> order;
    tuning.AddParameterLink("P", [&order](float) { order.push_back("first"); });
    tuning.AddParameterLink("P", [&order](float) { order.push_back("second"); });
    tuning.AddParameterLink("P", "P", [&order](float, float) { order.push_back("twice"); });
    order.clear();

    tuning.SetParameter("P", 1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "twice", "twice"}));
}

TEST(TuningLinks, CallbacksMayRemoveLinksOfTheRoundUnderWay)
{
    TuningControl tuning;
    CTuningControlListener listener(&tuning);
    std::vector<std::string> order;
    bool armed = false;
    const CTuningControlListener::TLinkId<1>* self = nullptr;
    const CTuningControlListener::TLinkId<1>* laterSingle = nullptr;
    const CTuningControlListener::TLinkId<2>* laterPair = nullptr;
    // "self" goes in its own call; "remover" takes a later one-value and a later two-value link along.
    self = &listener.AddParameterLink("P", [&](float) {
        order.push_back("self");
        if (armed)
            listener.ClearParameterLink(*self);
    });
    listener.AddParameterLink("P", [&](float) {
        order.push_back("remover");
        if (armed && laterSingle)
        {
            listener.ClearParameterLink(*laterSingle);
            listener.ClearParameterLink(*laterPair);
            laterSingle = nullptr;
        }
    });
    laterSingle = &listener.AddParameterLink("P", [&](float) { order.push_back("later single"); });
    laterPair = &listener.AddParameterLink("Q", "P", [&](float, float) { order.push_back("later pair"); });
    listener.AddParameterLink("P", "Q", [&](float, float) { order.push_back("pair"); });
    order.clear();
    armed = true;

    tuning.SetParameter("P", 1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"self", "remover", "pair"}));
    order.clear();
    tuning.SetParameter("P", 2.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"remover", "pair"}));
}

TEST(TuningLinks, LinkAddedByACallbackFiresAtOnceAndFromTheNextRound)
{
    TuningControl tuning;
    int added = 0;
    int addedCalls = 0;
    bool armed = false;
    tuning.AddParameterLink("P", [&](float) {
        if (armed && added++ == 0)
            tuning.AddParameterLink("P", [&](float) { ++addedCalls; });
    });
    armed = true;

    tuning.SetParameter("P", 1.0f);
    EXPECT_EQ(addedCalls, 1);
    tuning.SetParameter("P", 2.0f);
    EXPECT_EQ(addedCalls, 2);
}

TEST(TuningLinks, ARunnerTakesTheCallsWithTheValuesOfTheChangeAndSkipsRemovedLinks)
{
    TuningControl tuning;
    CTuningControlListener listener(&tuning);
    Recorder<1> single;
    Recorder<2> pair;
    listener.AddParameterLink("P", single.Callable());
    const auto& pairId = listener.AddParameterLink("P", "Q", pair.Callable());
    std::vector<std::function<void()>> handed;
    SetTuningLinkRunner(tuning, [&handed](std::function<void()> call) { handed.push_back(std::move(call)); });

    tuning.SetParameter("Q", 2.0f);
    tuning.SetParameter("P", 1.0f);
    tuning.SetParameter("P", 3.0f);
    // Nothing ran on the changing side; the first calls of new links still do.
    EXPECT_EQ(single.calls.size(), 1u);
    EXPECT_EQ(pair.calls.size(), 1u);
    Recorder<1> added;
    listener.AddParameterLink("P", added.Callable());
    EXPECT_EQ(added.calls, (Calls{{3.0f}}));
    ASSERT_EQ(handed.size(), 5u);

    // Each call holds the values as they were at its change, in order; a
    // link removed meanwhile is skipped.
    handed[0]();
    handed[1]();
    listener.ClearParameterLink(pairId);
    for (size_t i = 2; i < handed.size(); ++i)
        handed[i]();
    EXPECT_EQ(single.calls, (Calls{{0.0f}, {1.0f}, {3.0f}}));
    EXPECT_EQ(pair.calls, (Calls{{0.0f, 0.0f}, {0.0f, 2.0f}}));

    // Without the runner the tree runs its links at once again.
    SetTuningLinkRunner(tuning, nullptr);
    tuning.SetParameter("P", 4.0f);
    EXPECT_EQ(single.calls.back(), std::vector<float>{4.0f});
    EXPECT_EQ(handed.size(), 5u);
}

TEST(TuningLinks, EmptyCallableFailsAtRegistration)
{
    TuningControl tuning;
    EXPECT_THROW(tuning.AddParameterLink("P", TuningControl::TLinkCallable<1>()), std::bad_function_call);
    EXPECT_THROW(tuning.SetParameter("P", 1.0f), std::bad_function_call);
}

TEST(TuningListener, DestroyedListenerTakesItsLinksAlong)
{
    CheckListenerRemovesLinkOfValues<1>();
    CheckListenerRemovesLinkOfValues<2>();
    CheckListenerRemovesLinkOfValues<3>();
    CheckListenerRemovesLinkOfValues<4>();
    CheckListenerRemovesLinkOfValues<5>();
}

TEST(TuningListener, ClearParameterLinkRemovesOnceThenReportsUnknownId)
{
    LogCapture log;
    TuningControl tuning;
    CTuningControlListener listener(&tuning);
    Recorder<1> single;
    Recorder<3> triple;
    const auto& singleId = listener.AddParameterLink("P", single.Callable());
    const auto& tripleId = listener.AddParameterLink("P", "Q", "R", triple.Callable());
    const CTuningControlListener::TLinkId<1> singleCopy = singleId;
    const CTuningControlListener::TLinkId<3> tripleCopy = tripleId;

    listener.ClearParameterLink(singleId);
    listener.ClearParameterLink(tripleId);
    tuning.SetParameter("P", 1.0f);
    EXPECT_EQ(single.calls.size(), 1u);
    EXPECT_EQ(triple.calls.size(), 1u);
    EXPECT_TRUE(log.Lines().empty());

    listener.ClearParameterLink(singleCopy);
    listener.ClearParameterLink(tripleCopy);
    ASSERT_EQ(log.Lines().size(), 2u);
    for (const std::string& line : log.Lines())
    {
        EXPECT_THAT(line, testing::HasSubstr("CTuningControlListener::ClearParameterLink("));
        EXPECT_THAT(line, testing::EndsWith(": id not found."));
    }
}

TEST(TuningListener, SetTuningControlMovesTheListenerToAnotherControl)
{
    LogCapture log;
    TuningControl first;
    TuningControl second;
    CTuningControlListener listener(&first);
    Recorder<1> recorder;
    listener.AddParameterLink("P", recorder.Callable());

    listener.SetTuningControl(&first);
    first.SetParameter("P", 1.0f);
    EXPECT_EQ(recorder.calls.size(), 2u);
    EXPECT_TRUE(log.Lines().empty());

    listener.SetTuningControl(&second);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], testing::HasSubstr("CTuningControlListener::SetTuningControl("));
    EXPECT_THAT(log.Lines()[0], testing::EndsWith(": Tuning conttol's already set."));
    first.SetParameter("P", 2.0f);
    EXPECT_EQ(recorder.calls.size(), 2u);

    listener.AddParameterLink("P", recorder.Callable());
    EXPECT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(listener.GetParameter("New", 4.0f), 4.0f);
    EXPECT_TRUE(second.HasParameter("New"));
    EXPECT_FALSE(first.HasParameter("New"));
}

TEST(TuningListener, WithoutControlReportsAndReturnsDefaults)
{
    LogCapture log;
    CTuningControlListener listener;
    Recorder<2> recorder;

    EXPECT_EQ(listener.GetParameter("P", 3.5f), 3.5f);
    const auto& id = listener.AddParameterLink("P", "Q", recorder.Callable());
    EXPECT_TRUE(id.empty());
    EXPECT_TRUE(recorder.calls.empty());
    listener.ClearParameterLink(id);

    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_THAT(log.Lines()[0], testing::HasSubstr("CTuningControlListener::GetParameter("));
    EXPECT_THAT(log.Lines()[0], testing::EndsWith(": Tuning control isn't set."));
    EXPECT_THAT(log.Lines()[1], testing::HasSubstr("CTuningControlListener::AddParameterLink("));
    EXPECT_THAT(log.Lines()[1], testing::EndsWith(": Tuning control isn't set."));
    EXPECT_THAT(log.Lines()[2], testing::EndsWith(": id not found."));
}

TEST(TuningListener, ClearParameterLinksKeepsTheControl)
{
    TuningControl tuning;
    CTuningControlListener listener(&tuning);
    Recorder<1> recorder;
    listener.AddParameterLink("P", recorder.Callable());
    listener.AddParameterLink("P", "Q", "R", "S", "T", [](float, float, float, float, float) {});
    listener.ClearParameterLinks();
    tuning.SetParameter("P", 1.0f);
    EXPECT_EQ(recorder.calls.size(), 1u);

    listener.AddParameterLink("P", recorder.Callable());
    EXPECT_EQ(recorder.calls.size(), 2u);
}
