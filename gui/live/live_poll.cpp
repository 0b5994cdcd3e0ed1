/*
 * Runs one poll at a time on a worker thread and hands its outcome to the main thread. start gives
 * the worker a shared Job; the worker fills it, sets done and queues deliver, which publishes the
 * outcome only while that job is still current_. stop lets go of the job at once, and the thread
 * stays in workers_ until it can be joined.
 */
#include "gui/live/live_poll.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace velmora::gui {

struct LivePoller::Job {
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    PollOutcome outcome;
};

namespace {
class StopFlagProgress final : public Progress {
  public:
    explicit StopFlagProgress(const std::atomic<bool>& stop) : stop_(stop) {}
    bool stopRequested() override { return stop_; }

  private:
    const std::atomic<bool>& stop_;
};
}  // namespace

LivePoller::LivePoller(HttpClient& http, QObject* parent) : QObject(parent), http_(http) {}

LivePoller::~LivePoller() {
    for (Worker& w : workers_) {
        // The worker uses the HTTP client by reference, so the poller waits for it here.
        w.job->stop = true;
        if (w.thread.joinable()) w.thread.join();
    }
}

void LivePoller::reapFinishedWorkers() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        // join waits only for the last steps of a thread whose done is set.
        if (it->job->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void LivePoller::start(const std::string& site, const std::string& timeServer, const LiveGames& games) {
    if (running_) return;
    reapFinishedWorkers();
    auto job = std::make_shared<Job>();
    job->outcome.games = games;
    current_ = job;
    running_ = true;
    // Created here, dereferenced only on this thread when the outcome arrives.
    const QPointer<LivePoller> self(this);
    HttpClient& http = http_;
    std::thread thread([job, self, site, timeServer, &http] {
        PollOutcome& out = job->outcome;
        out.time = fetchWebTime(http, timeServer);
        if (out.time && !job->stop) {
            out.plan = planQuery(out.games, out.time.german);
            StopFlagProgress progress(job->stop);
            out.result = queryPages(http, site, out.plan, out.games, &progress);
            out.stopped = out.result.stopped;
        }
        // Set before deliver is queued, so that reapFinishedWorkers finds this worker done when
        // deliver runs.
        job->done = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, job] {
                if (self) self->deliver(job);
            },
            Qt::QueuedConnection);
    });
    workers_.push_back({std::move(thread), job});
}

void LivePoller::stop() {
    if (!running_) return;
    current_->stop = true;
    current_.reset();
    running_ = false;
    // An empty outcome with the stop mark lets the receiver tell a stop from a failed web time.
    outcome_ = PollOutcome{};
    outcome_.stopped = true;
    emit finished();
}

void LivePoller::deliver(const std::shared_ptr<Job>& job) {
    reapFinishedWorkers();
    if (job != current_) return;  // stopped before it came back
    current_.reset();
    running_ = false;
    outcome_ = job->outcome;
    emit finished();
}

}  // namespace velmora::gui
