#include <gtest/gtest.h>

// The core library's suite runs with no application object at all, so a
// core file that came to need a window, a font or an event loop shows up
// here first.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
