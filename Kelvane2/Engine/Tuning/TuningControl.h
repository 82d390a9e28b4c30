#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class TextureText;

// The tree of named, typed tuning parameters of one running scene, with the
// links that keep scene objects in step with them.
class TuningControl
{
public:
    enum TParameterType : int32_t
    {
        Float = 0,
        Int = 1,
        Bool = 2,
    };

    enum TLoadMode : int32_t
    {
        SkipCommented = 0,
        IgnoreCommentMarks = 1,
        KeepCommentMarks = 2,
    };

    struct TLabel
    {
        std::string Name;
        float Value = 0.0f;
    };

    struct TParameterInfo
    {
        int32_t StepExponent = 0;
        int32_t PrecisionExponent = -5;
        float Max = 0.0f;
        bool HasMax = false;
        float Min = 0.0f;
        bool HasMin = false;
        std::vector<TLabel> Labels;
        TParameterType Type = Float;
        bool IsVector = false;
        bool Commented = false;

        void Reset();
    };

    // One value of a parameter. References to it stay valid for the life of the tree.
    struct TValue
    {
        float DeclaredValue = 0.0f;
        float Value = 0.0f;
        TParameterInfo* Info = nullptr;
        bool ShowLabel = false;
        std::string Text;

        // The view's text of the value: Text, the matching label or the number.
        std::string ToString() const;
        // Index of the first label within half the precision of Value, or -1.
        int FindLabel() const;
        // A number as a value of the given type is shown (no labels).
        static std::string FormatNumber(float value, TParameterType type);
    };

    // Colours and placement of the tuning view's rows.
    struct TViewLayout
    {
        float HighlightAdd[3] = {0.0f, 0.0f, 0.0f};
        float BranchColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float NameColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float ValueColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float DetailColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        int32_t Indent = 0;
        float Scale = 1.0f;
        float Left = 0.0f;
        float Top = 0.0f;
        int32_t RowWindow = 0;
    };

    class CNode;
    class CBranch;
    class CLeaf;
    class CLeafFinder;
    class CStructLoader;

    // One row of the view: the node showing it, the value index (-1 for the
    // row of a branch or the header of a list parameter) and the node's full name.
    struct TLineNode
    {
        CNode* Node = nullptr;
        int32_t ValueIndex = 0;
        std::string FullName;
    };

    // Lets a scene adjust a value before the links see it.
    class CChangeHandler
    {
    public:
        virtual void OnChange(TuningControl* control, const std::string& name, float* value) = 0;

    protected:
        ~CChangeHandler() = default;
    };

    template <std::size_t>
    using TFloatArg = float;

    template <std::size_t N, typename Indices = std::make_index_sequence<N>>
    struct TLinkCallableOf;
    template <std::size_t N, std::size_t... I>
    struct TLinkCallableOf<N, std::index_sequence<I...>>
    {
        using type = std::function<void(TFloatArg<I>...)>;
    };
    template <std::size_t N>
    using TLinkCallable = typename TLinkCallableOf<N>::type;

    // A link of N values, shared by its entries under each of its names.
    template <std::size_t N>
    struct TLinkRecord
    {
        TLinkCallable<N> Callable;
        std::array<std::string, N> Names;
        // Cleared when the link is removed, so that a round of calls under way
        // skips it; a call handed to the render thread reads it there.
        std::atomic<bool> Linked{true};
    };
    template <std::size_t N>
    using TLinkTable = std::multimap<std::string, std::shared_ptr<TLinkRecord<N>>>;
    // The table positions of one link, in the order of its names; empty for no link.
    template <std::size_t N>
    using TLinkId = std::vector<typename TLinkTable<N>::iterator>;

    TuningControl();
    ~TuningControl();
    TuningControl(const TuningControl&) = delete;
    TuningControl& operator=(const TuningControl&) = delete;

    bool HasParameter(const std::string& name);
    TValue& GetParameter(const std::string& name, float defaultValue);
    TValue& GetParameterRecord(const std::string& name);
    void SetParameter(const std::string& name, float value);
    void RefreshParameter(const std::string& name);

    void CallParameterLinks(const std::string& name, float value);
    TLinkId<1> AddParameterLink(const std::string& name, const TLinkCallable<1>& callable);
    TLinkId<2> AddParameterLink(const std::string& name1, const std::string& name2, const TLinkCallable<2>& callable);
    TLinkId<3> AddParameterLink(const std::string& name1, const std::string& name2, const std::string& name3,
                                const TLinkCallable<3>& callable);
    TLinkId<4> AddParameterLink(const std::string& name1, const std::string& name2, const std::string& name3,
                                const std::string& name4, const TLinkCallable<4>& callable);
    TLinkId<5> AddParameterLink(const std::string& name1, const std::string& name2, const std::string& name3,
                                const std::string& name4, const std::string& name5, const TLinkCallable<5>& callable);

    // Erases the link at these positions (its listener keeps the id). A link's
    // callback may remove links, its own included, and add new ones.
    template <std::size_t N>
    void RemoveParameterLink(const TLinkId<N>& id)
    {
        for (const auto& position : id)
        {
            position->second->Linked = false;
            std::get<N - 1>(m_Links).erase(position);
        }
    }

    bool Load(const std::string& fileName);
    bool LoadMatching(const std::string& fileName, const std::vector<std::string>& patterns);

    void SelectPath(const std::vector<std::string>& components);
    void UpdateSelection();

    CBranch& GetRoot() { return *m_Root; }

    // The selected row of the view and what it shows.
    int32_t SelectedRow = 0;
    CNode* SelectedNode = nullptr;
    int32_t SelectedValueIndex = 0;
    std::string SelectedName;

    CChangeHandler* ChangeHandler = nullptr;

private:
    template <std::size_t N>
    TLinkId<N> AddLink(const std::array<std::string, N>& names, const TLinkCallable<N>& callable);
    template <std::size_t N, typename Call>
    void ForEachLink(const std::string& name, const Call& call);
    template <std::size_t N>
    void CallLinks(const std::string& name);
    void CallLinksWithValue(const std::string& name, float value);
    // Resolves a name for the program: creates a missing parameter and marks it used.
    CLeaf& ResolveForUse(const std::string& name);
    void FinishLoad();

    std::unique_ptr<CBranch> m_Root;
    std::unique_ptr<CStructLoader> m_Loader;
    std::unique_ptr<CLeafFinder> m_Finder;
    std::tuple<TLinkTable<1>, TLinkTable<2>, TLinkTable<3>, TLinkTable<4>, TLinkTable<5>> m_Links;
};
