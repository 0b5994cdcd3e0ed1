#pragma once
// One poll of the live-score site on a thread of its own, so that the live view stays responsive
// while the time server and the day pages answer. The worker reads copies of the games; the window
// takes the outcome when the poller signals `finished` on the window's thread. A stop ends the
// poll before its next page, and the window gets control back at once: an outcome that arrives
// after the stop is dropped.

#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/http_client.h"
#include "engine/live/page_query.h"
#include "engine/live/web_time.h"

namespace velmora::gui {

struct PollOutcome {
    WebTime time;
    QueryPlan plan;
    PollResult result;
    LiveGames games;  // the games as the pages left them
    bool stopped = false;
    // The poll ended before any page: at the web time or for want of an address.
    std::string error() const { return !time ? time.error : result.error; }
};

class LivePoller : public QObject {
    Q_OBJECT
  public:
    explicit LivePoller(HttpClient& http, QObject* parent = nullptr);
    ~LivePoller() override;  // waits for workers still on a request

    bool running() const { return running_; }
    // Asks `timeServer` for the web time, plans the games and reads the day pages below `site`.
    void start(const std::string& site, const std::string& timeServer, const LiveGames& games);
    // The poll ends before its next page; `finished` follows at once with `stopped` set.
    void stop();
    const PollOutcome& outcome() const { return outcome_; }

  signals:
    void finished();

  private:
    struct Job;
    void deliver(const std::shared_ptr<Job>& job);
    void reapFinishedWorkers();

    HttpClient& http_;
    bool running_ = false;
    std::shared_ptr<Job> current_;
    PollOutcome outcome_;
    struct Worker {
        std::thread thread;
        std::shared_ptr<Job> job;
    };
    std::vector<Worker> workers_;
};

}  // namespace velmora::gui
