-- The boot script: run once when the game's script state opens and again on reload_scripts().
-- It defines the global functions that the game starts as scripts; each runs as a coroutine
-- that the game resumes once per update, so coroutine.yield() waits for the next update.

-- Waits the given number of game updates.
function wait_updates(count)
    for _ = 1, count do
        coroutine.yield()
    end
end

-- Started by the game when the main menu first shows: greets in the script log.
function main_menu_greeting()
    print("Sun Vale scripts ready")
    wait_updates(1)
    print_html("<b>Welcome to Sun Vale</b>")
end

-- The fruit the first location's plants bear; a picked one lies in the farm's barn.
local harvest_products = { "apple", "pear" }

-- The quest condition "script_function" of the first location's gathering task: true once picked
-- fruit has lain in the barn while the task was looked at (the town looks at it when the day
-- ends). The mark "first_harvest" remembers it, so fruit sold afterwards still counts.
function harvest_ready()
    if g_game == nil then
        return false
    end
    if g_game:has_mark("first_harvest") then
        return true
    end
    for _, product in ipairs(harvest_products) do
        if g_game:items_count(product) > 0 then
            g_game:set_mark("first_harvest")
            return true
        end
    end
    return false
end

-- Serialises a script value table of a plant function: the same code reads and writes.
function serialize_counter(stream, counter)
    counter.value = stream:serialize(counter.value)
    counter.position = stream:serialize(counter.position)
    return counter
end

-- The plant functions the scripts define, ";"-separated (none where the game's plant class is
-- not bound).
function VegetationFunctionList()
    if VegetationFunction then
        return "bloom"
    end
    return ""
end

if VegetationFunction then
    -- "bloom": every 20 seconds the plant opens its flower once (its look "<type>_bloom"); the
    -- time waited is kept in saved games.
    class 'BloomFunction' (VegetationFunction)

    function BloomFunction:__init()
        VegetationFunction.__init(self)
        self.waited = 0
    end

    function BloomFunction:init()
        self:register_renderable("bloom", false)
    end

    function BloomFunction:update(dt)
        self.waited = self.waited + dt
        if self.waited >= 20 then
            self.waited = 0
            self:vegetation():set_state("bloom")
        end
    end

    function BloomFunction:save(stream)
        stream:save(self.waited)
    end

    function BloomFunction:load(stream)
        self.waited = stream:load()
    end

    function create_bloom()
        return BloomFunction()
    end
end

-- The adventure hall's functions and scripts, when the game runs in its data folder.
local hall_module = io.open("scripts/hall.lua")
if hall_module then
    hall_module:close()
    require("scripts.hall")
end

-- The tower's scripted mini-game, when the game runs in its data folder.
local tower_module = io.open("scripts/tower.lua")
if tower_module then
    tower_module:close()
    require("scripts.tower")
end
