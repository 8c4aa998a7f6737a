#pragma once

// The hub's character chart: the player pages through the character families and sees each one's name, grade,
// level or lock, ability and members, owned ones in colour, with how to get the others. Two views share the five
// member pictures, which glide between the anchors of the home view (the family's details) and the chart view (each
// member with how to get it and its show button). Costs a frame call while open: the pager's highlight follows the
// current card and the pictures ease towards their anchors; a change of family rebuilds the details and loads the
// members' pictures.

#include "Engine/Core/OrderedMap.h"
#include "UI/Framework/UI_Module.h"

#include <array>
#include <map>
#include <memory>
#include <string>

template <class T>
class Schema;
class Image;
class Label;
class UI_LayoutDragNum;
class UI_Selection;
class WidgetRect;
struct WidgetMaterial;

class UI_Char : public UI_Module {
public:
    enum class ShowType { home = 0, chart = 1, no = 2 };

    /// One card of the family pager.
    struct UIHomeInfo {
        int homeId = 0;
        Ref<WidgetRect> rect;
    };
    /// What a member's show button stands for.
    struct CharBtnInfo {
        int charId = -1;
        bool isHave = false;
    };

    /// A family shows at most this many members.
    static constexpr int kMemberMax = 5;

    /// mat_charNo, and the handlers Btn_ShowChance, Btn_CharShow and Btn_Back.
    static void Describe(Schema<UI_Char>& schema);

    /// Builds a card for every family of the table, shows the home view and the first family. Needs the tables.
    void Init() override;
    /// Shows the current family again as the profile now has it: a character won meanwhile shows at once.
    void OnOpen() override;
    void OnClose() override {}

    /// Toggles between the home view and the chart view.
    void Btn_ShowChance();
    /// A member's show button: that member becomes the character that the lobby shows.
    void Btn_CharShow();
    /// Back to the hub's main module.
    void Btn_Back();

    /// Shows one view and hides the other, with a sound; the view already shown does nothing.
    void SetShowChance(ShowType type);
    /// Fills the name, grade, level, ability and members of a family.
    void HomeShow_Reset(int homeId);

    bool IsInit() const { return isInit; }
    ShowType GetShowType() const { return showType; }
    /// The family now shown.
    int HomeId() const { return homeId; }

    /// The look of a member that the player doesn't own.
    std::shared_ptr<WidgetMaterial> mat_charNo;

private:
    using Anchors = std::array<Ref<WidgetRect>, kMemberMax>;

    void OnFrame() override;

    // Set-up
    void FindParts();
    void BuildCards();
    static Anchors AnchorsUnder(Object& view);

    // Every frame
    void Pager_Update();
    void Pictures_Update();

    // A family's members
    void Member_Reset(int index, int charId);
    void Picture_Load(int index, const std::string& address);
    void Member_Hide(int index);
    /// A member's show button, and the mark beside it that tells the member shown in the lobby.
    static void ShowButton(Object& button, bool isHave, bool shown);
    /// The lines under a member that the player lacks.
    static std::string GetText(int charId);

    Ref<UI_Selection> selection;
    bool isInit = false;

    Ref<UI_LayoutDragNum> drag_homeList;
    Ref<Object> obj_homeOne;
    Ref<WidgetRect> rect_homeShow;
    Ref<Image> img_homeShow;
    std::map<int, UIHomeInfo> dic_homeList;
    int homeId = 0;
    int homeIndex = 0;

    std::array<Ref<Image>, kMemberMax> list_charShow;
    bool charShow_init = false;
    ShowType showType = ShowType::no;
    Ref<Object> obj_showChanceHome;
    Ref<Object> obj_showChanceChar;
    Ref<Label> txt_homeName;
    Ref<Image> img_homeStar;
    Ref<Object> tf_homeShow;
    Ref<Object> tf_charShow;
    Anchors list_homeChar;
    Anchors list_charChar;
    OrderedMap<Ref<Object>, CharBtnInfo> dic_charBtnShow;
    /// The members' picture addresses of the family now shown, and whether each member is owned.
    OrderedMap<std::string, bool> dic_charSpr;
};
