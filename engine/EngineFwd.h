#pragma once

// Forward declarations of the engine types most headers pass around by pointer.
namespace engine {
class Ref;
class Array;
class Value;
struct Vec2;
struct Size;
struct Rect;
struct Color3B;
struct Color4B;
struct Color4F;
class Node;
class Scene;
class Layer;
class Action;
class ActionManager;
class Scheduler;
class Director;
class EventDispatcher;
class Touch;
class Event;
class EventListener;
class FileUtils;
class UserDefault;
class AudioEngine;
}  // namespace engine
