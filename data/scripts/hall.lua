-- The hall's scripts, loaded by the boot script.

-- Called by the hall's "lua_function" action with the scene: counts the times the story lit the lamp.
hall_lamp_lit_count = 0
function hall_lamp_lit(scene)
    hall_lamp_lit_count = hall_lamp_lit_count + 1
end

-- The hall's pendulum clock, started by "start_script" "hall_pendulum": it swings once a second
-- and keeps its count of swings in the saved game.
function hall_pendulum()
    return {
        swings = 0,
        time = 0,
        on_update = function(self, seconds)
            self.time = self.time + seconds
            if self.time >= 1 then
                self.time = self.time - 1
                self.swings = self.swings + 1
            end
        end,
        save = function(self, stream) stream:save(self.swings) end,
        load = function(self, stream) self.swings = stream:load() or 0 end,
    }
end
