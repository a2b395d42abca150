-- The tower's scripts, loaded by the boot script.

-- The tower's dial: a scripted mini-game started by "start_script" "Tower_Dial". Each click turns
-- the dial a quarter; four quarters in a row set it and complete the mini-game. The skip button
-- of its block completes it too; a game button "reset" turns it back.
function Tower_Dial()
    return {
        mini_game = true,
        quarters = 0,
        on_create = function(self) end,
        on_attach = function(self) end,
        on_detach = function(self) end,
        on_update = function(self, seconds) end,
        on_mouse_move = function(self) end,
        on_lb_down = function(self)
            self.quarters = self.quarters + 1
            if self.quarters >= 4 then self:complete() end
        end,
        on_lb_up = function(self) end,
        on_debug_draw = function(self, g)
            g.set_color(255, 255, 0)
            g.draw_rect(700, 300, 120, 120)
            g.draw_text(704, 304, "dial " .. self.quarters)
        end,
        on_complete = function(self) tower_dial_set = true end,
        on_button = function(self, name)
            if name == "reset" then self.quarters = 0 end
        end,
        -- One method keeps the state both ways.
        serialize = function(self, stream) self.quarters = stream:serialize(self.quarters) or 0 end,
    }
end
