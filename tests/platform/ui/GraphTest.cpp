// A graph's hosted drawable learns when the graph no longer holds it.
#include "ui/Graph.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

class CountingDrawable final : public Gui::IHostedDrawable
{
public:
    void DrawHosted(Gui::DrawContext&, Gui::Vec2) override {}
    void HolderGone() override { ++gone; }
    int gone = 0;
};

} // namespace

// A drawable that outlives its graph (the graph freed first at a teardown) must never reach it.
TEST(GraphHosted, TheDrawableIsToldWhenItsGraphIsFreedOrAnotherTakesItsPlace)
{
    CountingDrawable first;
    CountingDrawable second;
    auto graph = std::make_unique<Gui::Graph>();
    graph->SetHosted(&first);
    graph->SetHosted(&first);
    EXPECT_EQ(first.gone, 0) << "the same drawable set again keeps its place";
    graph->SetHosted(&second);
    EXPECT_EQ(first.gone, 1);
    EXPECT_EQ(second.gone, 0);
    graph.reset();
    EXPECT_EQ(second.gone, 1);
    EXPECT_EQ(first.gone, 1);
}
