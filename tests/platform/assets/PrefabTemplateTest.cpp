// The template XML format.
#include "assets/PrefabTemplate.h"

#include <gtest/gtest.h>

// Parses template XML from strings and checks the resulting tree of nodes, or the message when the
// text is refused. Parse returns an optional: on success Root() leads to the nodes with their
// components and children, and on failure the optional is empty and the error string says why.
// Transforms, layer and active flag are turned into typed values and checked during the parse,
// while component properties stay text for whoever builds the component. No scene or asset is
// needed for any of this.
TEST(PrefabTemplate, ReadsObjectsComponentsAndProperties)
{
    std::string error;
    const auto prefab = Assets::PrefabTemplate::Parse(R"(<?xml version="1.0"?>
<!-- a block -->
<prefab>
  <object name="Block" position="1 2.5 -3" scale="2 2 1" layer="5">
    <component type="SpriteRenderer" sprite="Assets/AssetBundle/Texture/t1_block.png" order="2"/>
    <object name="press" active="false" rotation="0 0 45">
      <component type="SpriteRenderer" sprite="Assets/AssetBundle/Texture/t2_block.png"/>
    </object>
    <object name="text"><component type="TextMesh" font="Lato" sprite="Assets/AssetBundle/Texture/t1_block.png"/></object>
  </object>
</prefab>)",
                                                      &error);
    ASSERT_TRUE(prefab.has_value()) << error;
    const Assets::PrefabNode& root = prefab->Root();
    EXPECT_EQ(root.name, "Block");
    EXPECT_EQ(root.position, (std::array<float, 3>{1, 2.5f, -3}));
    EXPECT_EQ(root.scale, (std::array<float, 3>{2, 2, 1}));
    EXPECT_EQ(root.layer, 5);
    ASSERT_EQ(root.components.size(), 1u);
    EXPECT_EQ(root.components[0].type, "SpriteRenderer");
    // Find returns a pointer to the text of a property, here the string "2" and not a number, or
    // null when the component has no such property.
    EXPECT_EQ(*root.components[0].Find("order"), "2");
    EXPECT_EQ(root.components[0].Find("colour"), nullptr);
    ASSERT_EQ(root.children.size(), 2u);
    // Only "press" sets active to false, and its rotation of 45 is the third number, the one about
    // z.
    EXPECT_FALSE(root.children[0].active);
    EXPECT_EQ(root.children[0].rotation[2], 45);
    // Three sprite properties name two files, so a key used twice is listed once, in the order of
    // first use. The font value "Lato" is not among the keys.
    EXPECT_EQ(prefab->AssetKeys(), (std::vector<std::string>{"Assets/AssetBundle/Texture/t1_block.png",
                                                             "Assets/AssetBundle/Texture/t2_block.png"}));
}

TEST(PrefabTemplate, MalformedTemplatesAreRefused)
{
    struct Case
    {
        const char* xml;
        const char* error;
    };
    // Each row breaks one rule, and the messages are compared whole, so rewording one in the
    // parser means changing it here. The rows cover the document's shape, the object's attributes
    // and the components, including numbers that are too few, not numeric or out of range.
    const Case cases[] = {
        {"<prefab><object name='a'>", nullptr},
        {"<scene/>", "the root element is not <prefab>"},
        {"<prefab/>", "<prefab> holds exactly one root <object>"},
        {"<prefab><object name='a'/><object name='b'/></prefab>", "<prefab> holds exactly one root <object>"},
        {"<prefab><object/></prefab>", "an object without a name"},
        {"<prefab><object name='a' colour='red'/></prefab>", "unknown object attribute 'colour'"},
        {"<prefab><object name='a' position='1 2'/></prefab>", "position is three numbers: '1 2'"},
        {"<prefab><object name='a' scale='1 2 x'/></prefab>", "scale is three numbers: '1 2 x'"},
        {"<prefab><object name='a' active='yes'/></prefab>", "active is true or false"},
        {"<prefab><object name='a' layer='40'/></prefab>", "layer is a number from 0 to 31: '40'"},
        {"<prefab><object name='a'><component/></object></prefab>", "a component of 'a' without a type"},
        {"<prefab><object name='a'><mesh/></object></prefab>", "unknown element <mesh> in 'a'"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Assets::PrefabTemplate::Parse(c.xml, &error).has_value()) << c.xml;
        // Null stands for text that is not well-formed XML. There only the refusal is checked, not
        // the wording.
        if (c.error != nullptr)
        {
            EXPECT_EQ(error, c.error);
        }
    }
}
