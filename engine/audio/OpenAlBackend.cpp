/*
 * Plays clips through OpenAL, with one source per play and one buffer per clip shared by its
 * plays. Play and Upload both go through BufferFor, which fills a buffer on first use and then
 * releases the clip's own samples; Play goes on to set up a source and files it under a new id.
 * Reap, run in the Render phase, deletes stopped sources and then the buffers of expired clips. A
 * null context marks a backend that failed to open: no voice is ever created, so the calls on
 * voices find nothing to act on.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

struct OpenAlBackend::Device {
  struct Buffer {
    // Weak, so the cache does not keep a clip alive; its expiry is the sign that the buffer can be
    // deleted.
    std::weak_ptr<const AudioClip> clip;
    ALuint id = 0;
    std::size_t bytes = 0;
  };
  struct Voice {
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while it plays
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  std::unordered_map<const AudioClip*, Buffer> buffers;
  std::unordered_map<VoiceId, Voice> voices;
  VoiceId next = 1;

  // OpenAL's current context is per process; make ours current before touching state, so
  // two backends (tests) never act on each other's sources.
  void Use() const {
    if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  const Voice* Find(VoiceId id) const {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }

  // Returns the clip's buffer, uploading it on first use, or 0 when there is none to play. The
  // context must be current and the clip non-null.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end()) {
      if (!it->second.clip.expired()) return it->second.id;
      alDeleteBuffers(1, &it->second.id);  // an old clip's buffer at a reused address
      buffers.erase(it);
    }
    // Its samples went into another backend's buffer (two runs sharing one clip): nothing
    // to upload here.
    if (!clip->hasSamples()) return 0;
    ALuint id = 0;
    // Clears any error left by earlier calls, so that the check after the upload sees only what
    // these calls raised.
    alGetError();
    alGenBuffers(1, &id);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // Two bytes per sample: 88200 samples take 176400 bytes.
    const std::size_t bytes = clip->samples().size() * sizeof(std::int16_t);
    alBufferData(id, format, clip->samples().data(), static_cast<ALsizei>(bytes),
                 clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      return 0;
    }
    // Recorded only once the upload has passed its check, and before the samples are released:
    // later plays of the clip depend on finding this entry.
    buffers[clip.get()] = {clip, id, bytes};
    // OpenAL keeps its own copy: the buffer is the sound from here on.
    clip->ReleaseSamples();
    return id;
  }

  // Buffers whose clip has gone: nothing can play them again. Voices keep their clip alive, so
  // no source still has one of these attached.
  void DropOrphanBuffers() {
    std::erase_if(buffers, [](auto& entry) {
      if (!entry.second.clip.expired()) return false;
      alDeleteBuffers(1, &entry.second.id);
      return true;
    });
  }
};

OpenAlBackend::OpenAlBackend(Runtime& runtime, OpenAlOptions options)
    : device_(std::make_unique<Device>()), runtime_(runtime) {
  Device& d = *device_;
  d.loopback = options.loopback;
  if (options.loopback) {
    // Loopback functions belong to an extension, so they are looked up at run time; the device
    // argument is null because none is open yet.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !open) {
      runtime_.log.Error("OpenAL has no loopback device; no sound will be mixed");
    } else {
      d.device = open(nullptr);
      // Key and value pairs, ended by a 0. Stereo float has to match the interleaved float span
      // that Render passes to the mixer.
      const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_FLOAT_SOFT,
                              ALC_FREQUENCY,
                              options.sampleRate,
                              0};
      if (d.device) d.context = alcCreateContext(d.device, attrs);
    }
  } else {
    d.device = alcOpenDevice(nullptr);
    if (d.device) d.context = alcCreateContext(d.device, nullptr);
  }
  // Covers both a device that did not open and a context that could not be created on an open
  // device. Afterwards the context pointer alone tells whether the backend works.
  if (!d.context) {
    if (d.device) alcCloseDevice(d.device);
    d.device = nullptr;
    runtime_.log.Error("Cannot open an OpenAL sound device; no sound will be played");
  } else {
    alcMakeContextCurrent(d.context);
  }
  // Provided even without a context, so callers still find a backend; its Play then returns 0.
  runtime_.Provide<AudioBackend>(this);
  system_ = runtime_.AddSystem(Phase::Render, [this] { Reap(); });
}

OpenAlBackend::~OpenAlBackend() {
  // The system's callback captures this object, so it is removed before anything it uses is torn
  // down.
  runtime_.RemoveSystem(system_);
  if (runtime_.Get<AudioBackend>() == this) runtime_.Provide<AudioBackend>(nullptr);
  Device& d = *device_;
  if (!d.context) return;
  d.Use();
  // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to
  // a source.
  for (auto& [id, v] : d.voices) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (auto& [clip, b] : d.buffers) alDeleteBuffers(1, &b.id);
  // The order is fixed by OpenAL: a context must not be current when it is destroyed, and a device
  // closes only after its contexts are gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(d.context);
  alcCloseDevice(d.device);
}

bool OpenAlBackend::ok() const { return device_->context != nullptr; }

VoiceId OpenAlBackend::Play(const std::shared_ptr<const AudioClip>& clip,
                            const VoiceParams& params) {
  Device& d = *device_;
  if (!clip || !d.context || clip->frames() == 0) return 0;
  d.Use();
  const ALuint buffer = d.BufferFor(clip);
  if (!buffer) {
    runtime_.log.Error("OpenAL refused the sound \"" + clip->name() + "\"");
    return 0;
  }
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  // Running out of sources earns one retry after a Reap. The buffer fetched above survives that
  // Reap, since the caller's clip pointer keeps its weak reference from expiring.
  if (alGetError() != AL_NO_ERROR) {
    Reap();  // sources that ended this frame may be free again
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      runtime_.log.Warning("Too many sounds at once; \"" + clip->name() + "\" is not played");
      return 0;
    }
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, std::max(params.volume, 0.0f));
  // A pitch of 0 becomes 0.01, which is very slow playback and not a pause. The same floor applies
  // in SetPitch.
  alSourcef(source, AL_PITCH, std::max(params.pitch, 0.01f));
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  // Game sounds are not placed in space: both ears equally.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcePlay(source);
  const VoiceId id = d.next++;
  d.voices[id] = {source, clip};
  return id;
}

// Only halts the source. The voice stays in the map, still holding its clip, until Reap finds it
// stopped.
void OpenAlBackend::Stop(VoiceId voice) {
  if (const auto* v = device_->Find(voice)) {
    device_->Use();
    alSourceStop(v->source);
  }
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
  const auto* v = device_->Find(voice);
  if (!v) return false;
  device_->Use();
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  // A source that has not started yet counts as playing; a paused one would not.
  return state == AL_PLAYING || state == AL_INITIAL;
}

float OpenAlBackend::Time(VoiceId voice) const {
  // This check also proves that the id exists and makes the context current, so the lookup below
  // cannot return null.
  if (!IsPlaying(voice)) return 0;
  ALfloat seconds = 0;
  alGetSourcef(device_->Find(voice)->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::SetVolume(VoiceId voice, float volume) {
  if (const auto* v = device_->Find(voice)) {
    device_->Use();
    alSourcef(v->source, AL_GAIN, std::max(volume, 0.0f));
  }
}

void OpenAlBackend::SetPitch(VoiceId voice, float pitch) {
  if (const auto* v = device_->Find(voice)) {
    device_->Use();
    alSourcef(v->source, AL_PITCH, std::max(pitch, 0.01f));
  }
}

void OpenAlBackend::SetLoop(VoiceId voice, bool loop) {
  if (const auto* v = device_->Find(voice)) {
    device_->Use();
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlBackend::Upload(const std::shared_ptr<const AudioClip>& clip) {
  Device& d = *device_;
  if (!clip || !d.context || clip->frames() == 0) return;
  d.Use();
  if (!d.BufferFor(clip)) runtime_.log.Error("OpenAL refused the sound \"" + clip->name() + "\"");
}

// Adds up the sizes noted at upload without asking OpenAL, so the buffer of a clip that has gone
// still counts until the next Reap.
std::size_t OpenAlBackend::bytesHeld() const {
  std::size_t bytes = 0;
  for (const auto& [clip, b] : device_->buffers) bytes += b.bytes;
  return bytes;
}

int OpenAlBackend::playingCount() const {
  int n = 0;
  for (const auto& [id, v] : device_->voices)
    if (IsPlaying(id)) ++n;
  return n;
}

// Voices are erased before orphan buffers are dropped: a voice may hold the last reference to its
// clip, and letting go of it first allows the buffer to be freed in the same pass.
void OpenAlBackend::Reap() {
  Device& d = *device_;
  if (!d.context) return;
  d.Use();
  std::erase_if(d.voices, [](auto& entry) {
    ALint state = AL_STOPPED;
    alGetSourcei(entry.second.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return false;
    alDeleteSources(1, &entry.second.source);
    return true;
  });
  d.DropOrphanBuffers();
}

bool OpenAlBackend::Render(std::span<float> stereo) {
  Device& d = *device_;
  if (!d.context || !d.loopback) return false;
  d.Use();
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(d.device, "alcRenderSamplesSOFT"));
  if (!render) return false;
  // The mixer counts in frames of two floats, so a span of 1024 floats asks for 512 frames.
  render(d.device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
  return true;
}

}  // namespace engine
