/*
 * Checks that story elements are collected as attribute maps from directly under the root, and
 * that damaged text yields the stories read before the fault.
 */
#include <gtest/gtest.h>

#include "app/data/XMLUtil.h"

TEST(XMLUtilTest, ReadsStoryElementsUnderRootOnly) {
    auto stories = XMLUtil::StoryElements(R"(<?xml version="1.0" encoding="utf-8"?>
<!-- stories -->
<Root>
  <Story id="1" title="Fox &amp; Hound" content='The "fox" ran' coinGet="20"/>
  <Other><Story id="9" title="nested" content="no" coinGet="0"/></Other>
  <Story id="2" title="Two" content="Second" coinGet="x"></Story>
</Root>
<Story id="3" title="outside" content="no" coinGet="0"/>)");
    // Id 9 is nested one level too deep and id 3 stands after the root, so two remain.
    ASSERT_EQ(stories.size(), 2u);
    EXPECT_EQ(stories[0]["title"], "Fox & Hound");
    EXPECT_EQ(stories[0]["content"], "The \"fox\" ran");
    EXPECT_EQ(stories[1]["id"], "2");
    EXPECT_EQ(stories[1]["coinGet"], "x");
}

TEST(XMLUtilTest, MalformedTextKeepsWhatWasReadBefore) {
    // The unquoted id=2 is not valid XML, so reading stops there.
    auto stories = XMLUtil::StoryElements(R"(<Root><Story id="1" title="a" content="b" coinGet="1"/><Story id=2 />)");
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_EQ(stories[0]["id"], "1");
}
