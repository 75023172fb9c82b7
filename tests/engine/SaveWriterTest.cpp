// The save writer runs posted work in order on its own thread and hands the replies back only when asked; with
// no thread it runs everything at once.
#include "engine/SaveWriter.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/Gate.h"

namespace td::test {
namespace {

TEST(SaveWriterTest, WithoutAThreadAJobAndItsReplyRunInsidePost) {
    SaveWriter writer;
    std::vector<std::string> seen;
    writer.Post([&] { seen.push_back("work"); }, [&] { seen.push_back("reply"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"work", "reply"}));
    EXPECT_FALSE(writer.Threaded());
    EXPECT_FALSE(writer.Busy());
}

TEST(SaveWriterTest, JobsRunInOrderOffTheCallerAndTheirRepliesComeBackOnTheCallerWhenAsked) {
    SaveWriter writer;
    writer.Start();
    ASSERT_TRUE(writer.Threaded());
    const std::thread::id caller = std::this_thread::get_id();
    Gate gate;
    std::vector<int> done;     // written by the jobs only
    std::vector<int> replied;  // written by the replies only
    std::vector<std::thread::id> workThreads, replyThreads;
    for (int job = 0; job < 3; ++job) {
        writer.Post(
            [&, job] {
                if (job == 0) gate.Pass();
                done.push_back(job);
                workThreads.push_back(std::this_thread::get_id());
            },
            [&, job] {
                replied.push_back(job);
                replyThreads.push_back(std::this_thread::get_id());
            });
    }
    EXPECT_TRUE(writer.Busy()) << "the first job is held, so nothing can be finished";
    writer.Deliver();
    EXPECT_TRUE(replied.empty());
    gate.Open();
    writer.Wait();
    EXPECT_FALSE(writer.Busy());
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(replied.empty()) << "a wait alone runs no reply";
    writer.Deliver();
    EXPECT_EQ(replied, (std::vector<int>{0, 1, 2}));
    for (std::thread::id id : workThreads) EXPECT_NE(id, caller);
    for (std::thread::id id : replyThreads) EXPECT_EQ(id, caller);
}

TEST(SaveWriterTest, AJobThatWaitsForTheWriterDoesNotWaitForItself) {
    SaveWriter writer;
    writer.Start();
    bool finished = false;
    writer.Post([&] {
        writer.Wait();
        finished = true;
    }, {});
    writer.Wait();
    EXPECT_TRUE(finished);
}

TEST(SaveWriterTest, EndingFinishesTheQueuedWorkAndDropsTheReplies) {
    std::atomic<int> done = 0;
    int replied = 0;
    Gate gate;
    std::thread opener;
    {
        SaveWriter writer;
        writer.Start();
        writer.Post([&] { gate.Pass(); ++done; }, [&] { ++replied; });
        for (int i = 0; i < 3; ++i) writer.Post([&] { ++done; }, [&] { ++replied; });
        // Opened only once the writer is being ended: the end must wait for all four.
        opener = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            gate.Open();
        });
    }
    opener.join();
    EXPECT_EQ(done.load(), 4);
    EXPECT_EQ(replied, 0);
}

}  // namespace
}  // namespace td::test
