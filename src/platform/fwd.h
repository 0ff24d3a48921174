#pragma once
// Forward declarations of the runtime's public types, by group, for headers that only hold
// pointers or references to them: they stay light and do not pull in the engine. A source
// that calls into a type includes its own header.

namespace rt {

// math/
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Matrix4x4;
struct Color;
struct Color32;
struct Rect;
struct Ray;

// scene/
class Engine;
struct EngineConfig;
class Scene;
class SceneManager;
class GameObject;
class Component;
class Behaviour;
class Animator;
template <class T>
class Ref;
template <class T>
class InstanceSlot;
class Event;
class Coroutine;
class Task;
class Time;
class Clock;
class Random;
class Settings;
class Resources;

// io/
class Store;
class JsonWriter;

// render/
class Camera;
class Material;
class Mesh;
struct Bounds;
struct BoneWeight;
class MeshFilter;
class Renderer;
class MeshRenderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class Light;
class ParticleSystem;
class Font;
struct Picture;
struct Texture;
struct Sprite;
struct VideoClip;
class VideoPlayer;

// physics/
class PhysicsWorld;
class Rigidbody;
class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class MeshCollider;
class CharacterJoint;
struct Collision;
struct RaycastHit;

// input/
class Input;

// tween/
class Tween;
class Sequence;
class TweenEngine;

// ui/
class UiEventSystem;
class Canvas;
class RectTransform;
class Graphic;
class Image;
class RawImage;
class Text;
class Button;

// frame/
class DrawListBuilder;
struct DrawList;

// audio/
struct AudioClip;
class AudioSource;
class AudioSystem;

// sdk/
class AdSdk;
class AnalyticsSdk;
class Haptics;
class Links;
class Device;
class WebClient;
struct WebForm;

}  // namespace rt
