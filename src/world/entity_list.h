// An intrusive singly linked list of one kind of short-lived object. Each
// object appends itself in its constructor and leaves only through remove(),
// which destroys it; its destructor lowers count.
//
// A walk that may remove the object it visits reads that object's next first.
#pragma once

#include <cstdint>

template <class T>
struct EntityList {
    T* head = nullptr;
    int32_t count = 0;

    void append(T* obj) {
        obj->next = nullptr;
        if (!head) {
            head = obj;
            count = 1;
            return;
        }
        last()->next = obj;
        ++count;
    }

    T* last() const {
        T* obj = head;
        while (obj && obj->next) obj = obj->next;
        return obj;
    }

    T* predecessorOf(const T* obj) const {
        T* p = head;
        while (p && p->next != obj) p = p->next;
        return p;
    }

    // Takes obj off the list; changes neither count nor obj->next.
    void unlink(T* obj) {
        if (obj == head) {
            head = obj->next;
            return;
        }
        if (T* p = predecessorOf(obj)) p->next = obj->next;
    }

    void remove(T* obj) {
        unlink(obj);
        delete obj;
    }

    void clear() {
        while (head) {
            T* next = head->next;
            remove(head);
            head = next;
        }
    }
};
