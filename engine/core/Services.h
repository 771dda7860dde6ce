#pragma once

namespace engine {

class Audio;
class Clock;
class HttpClient;
class Input;
class PhysicsWorld;
class PixelImageLoader;
class Platform;
class Resources;
class SettingsStore;
class Renderer;
class SceneLoader;

/// The engine services that components may reach through their scene. Owned by the application
/// (the backend in use); pointers stay null where a service is absent, as in small test scenes.
struct Services {
    Input* input = nullptr;
    Clock* clock = nullptr;
    SettingsStore* settings = nullptr;
    Resources* resources = nullptr;
    Platform* platform = nullptr;
    HttpClient* http = nullptr;
    Audio* audio = nullptr;
    PhysicsWorld* physics = nullptr;
    Renderer* renderer = nullptr;  ///< absent in headless runs until a screenshot is taken
    PixelImageLoader* images = nullptr;
    SceneLoader* sceneLoader = nullptr;
};

}  // namespace engine
