#pragma once
// The object pool that the enemy, projectile, coin, money-marker and particle
// lists share. A list makes all of its objects once, in its constructor, and
// from then on only moves pointers between two vectors: `m_pool`, the idle
// objects, and `m_active`, the objects in play. An add takes the object that has
// been idle longest (the front of the pool); the list's update walks the active
// vector from its back and hands every object that has ended to the back of the
// pool, so the pool is a queue and nothing is allocated during play.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/cc_sprite_list.h"

class CCGameWorld;

template <class T, class Base = CCSpriteList>
class CCPooledList : public Base {
public:
    CCPooledList(const CCPooledList&) = delete;
    CCPooledList& operator=(const CCPooledList&) = delete;

    // Objects made by the constructor: the sizes of both vectors always add up to it.
    std::size_t Capacity() const { return m_objects.size(); }

    // True when (x, y) lies strictly beyond one of the outer bounds of the play
    // field; an object exactly on a bound stays.
    bool IsOutside(float x, float y) const {
        return x < this->m_outerLeft || x > this->m_outerRight || y < this->m_outerBottom ||
               y > this->m_outerTop;
    }

    CCGameWorld* m_world;
    std::vector<T*> m_active;  // in play, oldest first; may hold ended objects until the update
    std::vector<T*> m_pool;    // idle; the front has waited longest

protected:
    // Makes `count` objects with make() (which returns a std::unique_ptr<T>) and
    // queues them in that order.
    template <class Make>
    CCPooledList(CCGameWorld* world, std::size_t count, Make make) : m_world(world) {
        m_objects.reserve(count);
        m_active.reserve(count);
        m_pool.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            m_objects.push_back(make());
            m_pool.push_back(m_objects.back().get());
        }
    }
    ~CCPooledList() = default;

    // The object that an add would take, or null when every object is in play.
    T* NextFree() const { return m_pool.empty() ? nullptr : m_pool.front(); }

    // Moves the front of the pool to the back of the active vector.
    void ActivateNext() {
        m_active.push_back(m_pool.front());
        m_pool.erase(m_pool.begin());
    }

    // Takes the front of the pool into play; null (and nothing changes) when
    // the pool is empty.
    T* TakeNext() {
        T* object = NextFree();
        if (object) {
            ActivateNext();
        }
        return object;
    }

    // Runs step(object) for every object in play from the back, then, when
    // ended(object) holds, retire(object) and returns it to the back of the
    // pool. Walking from the back keeps every index still to visit valid.
    template <class Step, class Ended, class Retire>
    void Sweep(Step step, Ended ended, Retire retire) {
        for (std::size_t i = m_active.size(); i-- > 0;) {
            T* object = m_active[i];
            step(object);
            if (ended(object)) {
                retire(object);
                m_pool.push_back(object);
                m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    // The common rule of the lists: after its own update an object leaves when it
    // is no longer active or lies outside the outer bounds; it leaves inactive,
    // after retire(object).
    template <class Step, class Retire>
    void SweepEnded(Step step, Retire retire) {
        Sweep(
            step,
            [this](T* object) {
                return object->m_active == 0 || IsOutside(object->m_x, object->m_y);
            },
            [retire](T* object) {
                object->m_active = 0;
                retire(object);
            });
    }
    template <class Step>
    void SweepEnded(Step step) {
        SweepEnded(step, [](T*) {});
    }

    // Marks every object in play inactive; the next update returns them all.
    void DeactivateAll() {
        for (T* object : m_active) {
            object->m_active = 0;
        }
    }

    // Every object, in play or idle, in the order they were made.
    template <class Visit>
    void ForEachObject(Visit visit) {
        for (auto& object : m_objects) {
            visit(object.get());
        }
    }

private:
    std::vector<std::unique_ptr<T>> m_objects;
};
