// Tests of memory pools bound in the container: initial size, growth, hooks, failing factories.
#include "di/Container.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Drives a memory pool through a container and checks when it makes its items, in what order it
// runs its hooks and what it does when its factory fails. Bind registers the bindings around the
// factory a test supplies, and Pool then resolves BoardView, whose injection hands over the pool.
// Bind must therefore run first, and the pool fills only when Pool is called. The tests judge the
// result by the factory's call count, the steps the pool wrote down and the messages sent to the
// error reporter.
struct Stage
{
};

// A pooled letter block; receives the stage from the container.
struct Block
{
    void Inject(Di::Injector& in) { in(_stage); }
    Stage* _stage = nullptr;
    int id = -1;
    char letter = ' ';
};

// A pool whose hooks write what they saw.
class BlockPool : public Di::MemoryPool<Block, int, char>
{
public:
    std::vector<std::string> steps;

protected:
    void OnCreated(Block&) override { steps.push_back("created"); }
    // Runs before Reinitialize, so the id written here is the one left from the item's previous
    // use, or -1 for an item never spawned.
    void OnSpawned(Block& block) override { steps.push_back("spawned " + std::to_string(block.id)); }
    void OnDespawned(Block& block) override { steps.push_back("despawned " + std::to_string(block.id)); }
    void Reinitialize(int id, char letter, Block& block) override
    {
        block.id = id;
        block.letter = letter;
        steps.push_back("reinit " + std::to_string(id));
    }
};

struct BoardView
{
    void Inject(Di::Injector& in) { in(_pool); }
    BlockPool* _pool = nullptr;
};

struct Other
{
    void Inject(Di::Injector& in) { in(_pool); }
    BlockPool* _pool = nullptr;
};

class PoolFixture : public ::testing::Test
{
protected:
    void Bind(std::function<std::shared_ptr<Block>()> factory, std::size_t size = 3)
    {
        // The fixture's own object is bound, so a test can compare an injected pointer with its
        // address.
        container.Bind<Stage>().FromComponent(stage);
        container.SetErrorReporter([this](std::string_view message) { reports.emplace_back(message); });
        container.BindMemoryPool<BlockPool>()
            .WithInitialSize(size)
            .FromFactory(std::move(factory))
            .UnderGroup("[Block]")
            .WhenInjectedInto<BoardView>();
        container.Bind<BoardView>().AsSingle();
    }

    // Resolving the receiver is what injects the pool, and the first such call makes the pool
    // build its initial items.
    BlockPool& Pool() { return *container.Resolve<BoardView>()._pool; }

    Stage stage;
    // Declared after stage, so it is destroyed first and its binding never outlives the object it
    // refers to.
    Di::Container container;
    std::vector<std::string> reports;
    int made = 0;
};

TEST_F(PoolFixture, FillsToInitialSizeWhenFirstInjected)
{
    Bind(
        [this]
        {
            ++made;
            return std::make_shared<Block>();
        },
        26);
    EXPECT_EQ(made, 0);
    BlockPool& pool = Pool();
    EXPECT_EQ(made, 26);
    EXPECT_EQ(pool.NumInactive(), 26u);
    EXPECT_EQ(pool.GroupName(), "[Block]");
}

TEST_F(PoolFixture, GrowsWhenEmpty)
{
    Bind(
        [this]
        {
            ++made;
            return std::make_shared<Block>();
        },
        2);
    BlockPool& pool = Pool();
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_NE(pool.Spawn(i, 'a'), nullptr);
    }
    // Five items are out at once from a pool that began with two, so it made exactly three more
    // and kept no spares.
    EXPECT_EQ(pool.NumTotal(), 5u);
    EXPECT_EQ(pool.NumActive(), 5u);
}

TEST_F(PoolFixture, HooksRunInOrderWithSpawnArguments)
{
    Bind([] { return std::make_shared<Block>(); }, 1);
    BlockPool& pool = Pool();
    Block* block = pool.Spawn(7, 'q');
    pool.Despawn(block);
    Block* again = pool.Spawn(8, 'r');

    EXPECT_EQ(again, block);
    EXPECT_EQ(again->letter, 'r');
    // The first spawn sees id -1 and then sets 7; the second sees the old 7 and then sets 8.
    // "created" appears once because the same block was reused.
    EXPECT_EQ(pool.steps, (std::vector<std::string>{"created", "spawned -1", "reinit 7", "despawned 7",
                                                    "spawned 7", "reinit 8"}));
}

TEST_F(PoolFixture, ItemsAreInjected)
{
    Bind([] { return std::make_shared<Block>(); }, 1);
    EXPECT_EQ(Pool().Spawn(0, 'a')->_stage, &stage);
}

TEST_F(PoolFixture, IsGivenToItsReceiverOnly)
{
    Bind([] { return std::make_shared<Block>(); }, 1);
    Other other;
    // Other asks for the very type BoardView receives, so only the condition on the receiver can
    // make this fail.
    EXPECT_THROW(container.Inject(other), Di::ResolveError);
}

TEST_F(PoolFixture, FailingFactoryRefusesToSpawnAndReportsOnce)
{
    Bind(
        [this]() -> std::shared_ptr<Block>
        {
            // The first call succeeds and the second throws, which ends the filling with one item
            // out of three.
            if (++made > 1)
            {
                throw std::runtime_error("template missing");
            }
            return std::make_shared<Block>();
        },
        3);
    BlockPool& pool = Pool();
    EXPECT_FALSE(pool.IsUsable());
    EXPECT_NE(pool.Spawn(0, 'a'), nullptr); // the one item made before the failure
    EXPECT_EQ(pool.Spawn(1, 'b'), nullptr);
    EXPECT_EQ(pool.Spawn(2, 'c'), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("template missing"), std::string::npos) << reports[0];
    // Still two: neither the rest of the filling nor the later refused spawns called the factory
    // again.
    EXPECT_EQ(made, 2);
}

TEST_F(PoolFixture, FactoryGivingNothingRefusesToSpawn)
{
    Bind([] { return std::shared_ptr<Block>(); }, 2);
    EXPECT_EQ(Pool().Spawn(0, 'a'), nullptr);
    // A null item counts as a failure, and it is reported once although two items were wanted.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PoolFixture, DespawnOfAnItemNotSpawnedIsAnError)
{
    Bind([] { return std::make_shared<Block>(); }, 1);
    BlockPool& pool = Pool();
    Block stranger;
    EXPECT_THROW(pool.Despawn(&stranger), Di::Error);
    Block* block = pool.Spawn(0, 'a');
    pool.Despawn(block);
    EXPECT_THROW(pool.Despawn(block), Di::Error);
    // The refused second return must not list the item twice, or two later spawns could share one
    // block.
    EXPECT_EQ(pool.NumInactive(), 1u);
}

} // namespace
