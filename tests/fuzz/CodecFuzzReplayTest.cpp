// Feeds every input of the committed seed corpus to the fuzz target, so the checks it makes run
// with every test run; a failed check aborts the test binary.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(CodecFuzzReplayTest, EverySeedInputPassesTheFuzzTargetsChecks) {
    size_t inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GLIMMER_CODEC_CORPUS)) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<uint8_t> data{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(LLVMFuzzerTestOneInput(data.data(), data.size()), 0);
        ++inputs;
    }
    EXPECT_GT(inputs, 0u);
}

}  // namespace
