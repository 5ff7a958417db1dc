#pragma once
// Records in file order in, the same records out with their coordinates.
// Read orientation hands each record on as it comes. Backsight orientation
// needs a station's observations before it can reduce any of them, so it
// holds the station's records until the station ends: at the next station
// (whose coordinates are then known, for a foresight to it) or at the file's
// end. `Payload` is whatever the caller keeps of a record to write it; it
// comes back with the record's reduction.

#include <cstddef>
#include <utility>
#include <vector>

#include "tools/vr08-import/survey/KnownPoints.h"
#include "tools/vr08-import/survey/Orientation.h"
#include "tools/vr08-import/survey/PolarReduction.h"
#include "tools/vr08-import/survey/Reading.h"
#include "tools/vr08-import/survey/Reduction.h"

namespace ReferenceHost::Survey {

template <class Payload>
class ReducedRecords {
public:
    // A station's record; `orientation` is how backsight orientation
    // oriented it, null in read orientation.
    virtual void Station(Payload& station, const Reduced& reduced,
                         const StationOrientation* orientation) = 0;
    // An observation's record; `backsight` is set when it oriented its station.
    virtual void Observation(Payload& observation, const Reduced& reduced,
                             const Backsight* backsight) = 0;

protected:
    ~ReducedRecords() = default;
};

template <class Payload>
class ReductionStream {
public:
    ReductionStream(OrientationMode mode, ReducedRecords<Payload>& out) : mode_(mode), out_(out) {}
    ~ReductionStream() = default;
    ReductionStream(const ReductionStream&) = delete;
    ReductionStream& operator=(const ReductionStream&) = delete;

    void Feed(Payload payload, const Reading& reading) {
        if (reading.kind == RecordKind::Station) return FeedStation(std::move(payload), reading);
        if (mode_ == OrientationMode::Read || !hasStation_) {
            const Reduced reduced =
                ReduceObservation(reading, hasStation_ ? &station_ : nullptr, 0.0);
            if (mode_ == OrientationMode::Backsight) known_.Add(reading);
            out_.Observation(payload, reduced, nullptr);
            return;
        }
        known_.Add(reading);
        payloads_.push_back(std::move(payload));
        observations_.push_back(reading);
    }

    // Hands on the file's last station; the next file starts with no station
    // above its first observation. The known points stay: they are the run's,
    // as a day's files often have a station of one sighting a station of
    // the file before.
    void EndFile() {
        CloseStation();
        hasStation_ = false;
    }

private:
    void FeedStation(Payload payload, const Reading& reading) {
        if (mode_ == OrientationMode::Read) {
            station_ = reading;
            hasStation_ = true;
            out_.Station(payload, ReduceStation(reading), nullptr);
            return;
        }
        known_.Add(reading);
        CloseStation();
        station_ = reading;
        hasStation_ = true;
        payloads_.push_back(std::move(payload));
    }

    // Backsight orientation: reduces and hands on the held station and its
    // observations, the station first.
    void CloseStation() {
        if (payloads_.empty()) return;
        const StationOrientation orientation = Orient(station_, observations_, known_);
        out_.Station(payloads_.front(), ReduceStation(station_), &orientation);
        const double omega = orientation.omega.value_or(0.0);
        auto backsight = orientation.backsights.begin();
        for (std::size_t index = 0; index < observations_.size(); ++index) {
            const Backsight* oriented = nullptr;
            if (backsight != orientation.backsights.end() && backsight->observation == index)
                oriented = &*backsight++;
            out_.Observation(payloads_[index + 1],
                             ReduceObservation(observations_[index], &station_, omega), oriented);
        }
        payloads_.clear();
        observations_.clear();
    }

    OrientationMode mode_;
    ReducedRecords<Payload>& out_;
    Reading station_;
    bool hasStation_ = false;
    KnownPoints known_;
    // Backsight orientation: the station held, then its observations.
    std::vector<Payload> payloads_;
    std::vector<Reading> observations_;
};

}  // namespace ReferenceHost::Survey
