// One playing (or playable) copy of a loaded sound: volume, pan, pitch and fades.
#pragma once

namespace Brio {

// Made by SoundManager::GetSoundInstance and owned by the manager. A caller either plays it with
// auto release (the manager deletes it once finished) or calls Release when done; a released
// instance must not be used afterwards.
class SoundInstance {
public:
    virtual ~SoundInstance() = default;

    // Stops and marks the instance for deletion at the manager's next sweep.
    virtual void Release() = 0;
    // Volume factor of the sound (0.0 to 1.0), multiplied with the instance volume.
    virtual void SetBaseVolume(double volume) = 0;
    // Pan in hundredths of a decibel, added to the instance pan.
    virtual void SetBasePan(int pan) = 0;
    // Lowers the volume by `speed` per Update; at silence stops when `stop_when_done`.
    virtual void FadeOut(bool stop_when_done, double speed, bool auto_release) = 0;
    // Starts at silence and raises the volume by `speed` per Update up to the base volume.
    virtual void FadeIn(double speed) = 0;
    virtual void SetAutoRelease(bool auto_release) = 0;
    // Moves the play cursor to `seconds` from the start.
    virtual void SetPosition(float seconds) = 0;
    // The sound's length in seconds.
    virtual float GetLength() = 0;
    // Plays `semitones` higher (or lower) than the sound's own rate.
    virtual void AdjustPitch(double semitones) = 0;
    virtual void SetVolume(double volume) = 0;
    virtual void SetPan(int pan) = 0;
    // Plays from the start; true when the device took the request.
    virtual bool Play(bool looping, bool auto_release) = 0;
    // Stops, rewinds and clears auto release.
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    // True once released (an auto-release instance that finished playing is released here).
    virtual bool IsReleased() = 0;
    // The instance volume, without base and master volume.
    virtual double GetVolume() = 0;
    // One fade step.
    virtual void Update() = 0;
};

}  // namespace Brio
