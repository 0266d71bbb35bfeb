#pragma once
// What a lightning bolt or a beam knows of the tower that fired it. The tower
// shows its firing frame while its shot lasts; when the shot leaves play the
// projectile list hands the tower back: idle frame, busy flag cleared, so it
// may fire again. Towers live as long as the world, so a shot holds its tower
// without owning it.
class CCShotTower {
public:
    virtual void SetFiringFrame() = 0;
    virtual void SetIdleFrame() = 0;
    // Clears the busy flag that the tower raised when it fired (m_boltActive
    // or m_beamActive).
    virtual void ClearShotActive() = 0;

protected:
    ~CCShotTower() = default;
};
