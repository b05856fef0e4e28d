// main() of every widget test: one QApplication for the whole binary, on the offscreen
// platform unless QT_QPA_PLATFORM names another (xcb, to watch a test run on a display).
//
// A test that hangs in a nested event loop names itself: a watchdog thread prints the running
// test's name and aborts when one test takes longer than ZULKA_TEST_CASE_TIMEOUT seconds (30).
#include <gtest/gtest.h>

#include <QApplication>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

class HangWatchdog : public testing::EmptyTestEventListener {
public:
    explicit HangWatchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
    ~HangWatchdog() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void OnTestStart(const testing::TestInfo& test) override {
        std::lock_guard lock(mutex_);
        running_ = std::string(test.test_suite_name()) + "." + test.name();
        ++generation_;
        changed_.notify_all();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::lock_guard lock(mutex_);
        running_.clear();
        ++generation_;
        changed_.notify_all();
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (running_.empty()) {
                changed_.wait(lock);
                continue;
            }
            const auto seen = generation_;
            if (!changed_.wait_for(lock, limit_, [&] { return stopping_ || generation_ != seen; })) {
                std::fprintf(stderr, "\n%s has run for more than %lld s: aborting\n", running_.c_str(),
                             static_cast<long long>(limit_.count()));
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string running_;
    unsigned long generation_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const char* limit = std::getenv("ZULKA_TEST_CASE_TIMEOUT");
    // Owned by gtest's listener list from here on.
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new HangWatchdog(std::chrono::seconds(limit ? std::atoi(limit) : 30)));
    return RUN_ALL_TESTS();
}
