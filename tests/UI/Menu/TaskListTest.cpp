// The hub's task module: one row for each task of the table, refreshed, reordered and counted at each opening,
// and collecting by the row's button.

#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Menu/HubFixture.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Menu/UI_Selection.h"
#include "UI/Menu/UI_Task.h"

#include <vector>

using namespace TAVO_Data;

namespace {

// Ids in the task table. The goals and rewards expected below, such as 3, 15 and 300, come from
// these rows, so a change to the table has to be carried over here.
constexpr int kThreeGames = 0;      // games, 3, 300 coins
constexpr int kFifteenGames = 1;    // games, 15, character 4 first
constexpr int kThreeKillsOnce = 2;  // kills in one battle, 3, 300 coins

class TaskListTest : public HubFixture {
protected:
    // The list is refreshed and sorted as it opens, so a test adds its progress before calling
    // this.
    void OpenTasks() {
        Tap("Btn_ToTask");
        Step();
        ASSERT_TRUE(Task().IsOpen());
    }
    // Collects through the player's data and not through the list, so that a task can be collected
    // before the list is first opened. A refusal leaves the flag false and the wait fails.
    void Collect(int taskId) {
        bool collected = false;
        Player().Net_Task_GetReward(taskId, {&Main(), [&](bool ok) { collected = ok; }});
        ASSERT_TRUE(StepUntil([&] { return collected; }));
    }
    /// The task ids of the shown rows, top to bottom.
    std::vector<int> ShownOrder() const {
        // The order on the screen is that of the children under Move, so these are walked and
        // matched to their rows by the address of the object. Inactive children, such as the
        // template, are passed over.
        std::vector<int> order;
        const Object& move = Task().Show()->At("List/Move");
        for (const auto& child : move.Children()) {
            if (!child->IsActive()) continue;
            for (const UI_Task::TaskShowInfo& row : Task().Rows()) {
                if (&row.rect->Owner() == child.get()) order.push_back(row.id);
            }
        }
        return order;
    }
    Object& Row(int taskId) const {
        for (const UI_Task::TaskShowInfo& row : Task().Rows()) {
            if (row.id == taskId) return row.rect->Owner();
        }
        // A reference has to be returned, so a missing row ends the test here with its id in the
        // message.
        throw std::runtime_error("no row for task " + std::to_string(taskId));
    }
    static std::string TextOf(Object& row, std::string_view path) { return row.Get<Label>(path).PlainText(); }
};

TEST_F(TaskListTest, EveryTaskHasARowWithItsDescriptionAndFirstReward) {
    LaunchHub();
    const std::vector<TaskInfo>& tasks = Data_Asset::Instance().GetTaskAll();
    // The sizes have to agree before the loop uses one index for both lists.
    ASSERT_EQ(Task().Rows().size(), tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) EXPECT_EQ(Task().Rows()[i].id, tasks[i].id);
    EXPECT_FALSE(Task().Show()->At("List/Move/Task").IsActive());  // the template stays hidden

    Object& coins = Row(kThreeGames);
    EXPECT_EQ(TextOf(coins, "Info"), Player().Task_GetInfo(Data_Asset::Instance().GetTaskById(kThreeGames)));
    EXPECT_TRUE(coins.At("Reward").IsActive());
    EXPECT_FALSE(coins.At("Reward/UnLock").IsActive());
    EXPECT_EQ(TextOf(coins, "Reward/Text"), "300");

    // A character reward names the character's family and is marked as an unlock.
    Object& character = Row(kFifteenGames);
    EXPECT_TRUE(character.At("Reward/UnLock").IsActive());
    EXPECT_EQ(TextOf(character, "Reward/Text"), "疾风家族");
}

TEST_F(TaskListTest, OpeningPutsFinishedFirstAndCollectedLastAndCountsThem) {
    LaunchHub();
    // Progress is added by type and not by task: three games finish the first task and also put
    // the fifteen-game task at 3 of 15. After the collecting and the three kills there is one task
    // in each state: collected, running and finished.
    Player().Task_AddByType(TaskType::games, 3, 0);
    Collect(kThreeGames);
    Player().Task_AddByType(TaskType::killOneGame, 3, 0);
    OpenTasks();

    const std::vector<int> order = ShownOrder();
    ASSERT_EQ(order.size(), Task().Rows().size());
    EXPECT_EQ(order.front(), kThreeKillsOnce);
    EXPECT_EQ(order.back(), kThreeGames);
    EXPECT_EQ(order[1], kFifteenGames);  // running rows keep their order
    // The count takes in finished and collected tasks alike: one of each, out of twelve.
    EXPECT_EQ(Task().Show()->Get<Label>("Title/Num").GetText(), "2/12");

    Object& finished = Row(kThreeKillsOnce);
    EXPECT_TRUE(finished.At("Btn_Get").IsActive());
    EXPECT_TRUE(finished.At("BackOk").IsActive());
    EXPECT_FALSE(finished.At("NotOk").IsActive());
    Object& running = Row(kFifteenGames);
    EXPECT_EQ(TextOf(running, "NotOk"), "未达成");
    EXPECT_EQ(TextOf(running, "Pre"), "3 / 15");
    // The bar is the progress divided by the goal, here 3 / 15 = 0.2.
    EXPECT_FLOAT_EQ(running.Get<Image>("BarBack/Bar").fillAmount, 3.0f / 15);
    EXPECT_FALSE(running.At("Btn_Get").IsActive());
    EXPECT_EQ(TextOf(Row(kThreeGames), "NotOk"), "已领取");
    EXPECT_FLOAT_EQ(Row(kThreeGames).Get<Image>("BarBack/Bar").fillAmount, 1);
}

TEST_F(TaskListTest, TheRowButtonCollectsItsTask) {
    LaunchHub();
    Player().Task_AddByType(TaskType::killOneGame, 3, 0);
    OpenTasks();
    // This is the one finished task, so the name can find no other row's button; after the
    // collecting the same search finds none.
    Tap("Btn_GetReward");
    // Collecting may take some frames, so the test waits for the task's isOk mark before it looks
    // at the coins and the row.
    ASSERT_TRUE(StepUntil([&] { return Player().Task_GetById(kThreeKillsOnce).isOk > 0; }));
    EXPECT_EQ(Coin().coin, 300);
    Object& row = Row(kThreeKillsOnce);
    EXPECT_FALSE(row.At("Btn_Get").IsActive());
    EXPECT_EQ(TextOf(row, "NotOk"), "已领取");
    // The title and the order follow at the next opening.
    EXPECT_EQ(Task().Show()->Get<Label>("Title/Num").GetText(), "1/12");
    // The title said 1/12 both before and after collecting, as a finished task already counts. The
    // row's place does change, and that takes a new opening.
    Tap("Btn_Back");
    OpenTasks();
    EXPECT_EQ(ShownOrder().back(), kThreeKillsOnce);
    EXPECT_FALSE(FindControl("Btn_GetReward"));
}

}  // namespace
