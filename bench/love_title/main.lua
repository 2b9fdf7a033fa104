-- The game's title screen drawn by LOVE from the same art, as a yardstick for the desktop figures:
-- background, title, heart counter, Play and the two menu buttons, and texts in the game's font.
-- SPRITES names a folder of the game's pictures as PNG (rasterised at the drawn size), FONTS one
-- with NanumGothic.ttf and NanumGothicBold.ttf. BENCH_FIRST_FRAME=1 prints the wall clock (ms)
-- once the first frame is presented and quits; BENCH_SECONDS=N runs N seconds at BENCH_FPS_CAP.
local ffi = require("ffi")
ffi.cdef [[
typedef struct { long tv_sec; long tv_nsec; } bench_timespec;
int clock_gettime(int clk, bench_timespec* ts);
]]
local function unixMillis()
    local ts = ffi.new("bench_timespec")
    ffi.C.clock_gettime(0, ts)
    return tonumber(ts.tv_sec) * 1000 + math.floor(tonumber(ts.tv_nsec) / 1e6)
end

local sprites = os.getenv("SPRITES") or "sprites"
local fonts = os.getenv("FONTS") or "/usr/share/fonts/truetype/nanum"
local pink = {0.94, 0.27, 0.55}
local navy = {0.16, 0.18, 0.30}
local art = {}
local font = {}

local function image(name)
    local f = assert(io.open(sprites .. "/" .. name .. ".png", "rb"))
    local bytes = f:read("*a")
    f:close()
    return love.graphics.newImage(love.filesystem.newFileData(bytes, name .. ".png"))
end

local function face(file, size)
    local f = assert(io.open(fonts .. "/" .. file, "rb"))
    local bytes = f:read("*a")
    f:close()
    return love.graphics.newFont(love.filesystem.newFileData(bytes, file), size)
end

function love.load()
    for _, name in ipairs({"bg_menu", "heart", "circle", "ring", "icon_play", "icon_list", "icon_gear",
        "icon_star", "sparkle"}) do
        art[name] = image(name)
    end
    font.title = face("NanumGothicBold.ttf", 72)
    font.body = face("NanumGothic.ttf", 20)
    font.button = face("NanumGothicBold.ttf", 24)
end

local function centred(img, x, y, w, h, colour)
    love.graphics.setColor(colour or {1, 1, 1})
    love.graphics.draw(img, x - w / 2, y - h / 2, 0, w / img:getWidth(), h / img:getHeight())
end

local function label(text, f, x, y, colour)
    love.graphics.setColor(colour or {1, 1, 1})
    love.graphics.setFont(f)
    love.graphics.print(text, math.floor(x - f:getWidth(text) / 2), math.floor(y - f:getHeight() / 2))
end

local function pill(x, y, w, h, fill, rim)
    love.graphics.setColor(fill)
    love.graphics.rectangle("fill", x - w / 2, y - h / 2, w, h, h / 2)
    if rim then
        love.graphics.setColor(rim)
        love.graphics.setLineWidth(3)
        love.graphics.rectangle("line", x - w / 2, y - h / 2, w, h, h / 2)
    end
end

local function menuButton(x, icon, text)
    pill(x, 840, 210, 72, navy, {0.45, 0.48, 0.62})
    centred(art[icon], x - 60, 840, 30, 30, pink)
    label(text, font.button, x + 20, 840)
end

function love.draw()
    local w, h = love.graphics.getDimensions()
    love.graphics.push()
    love.graphics.scale(math.min(w / 540, h / 960))
    centred(art.bg_menu, 270, 480, 540, 960)
    for _, s in ipairs({{150, 90, 24}, {490, 480, 20}, {60, 640, 18}, {280, 730, 14}}) do
        centred(art.sparkle, s[1], s[2], s[3], s[3], {1, 1, 1, 0.5})
    end
    pill(80, 55, 90, 40, navy, pink)
    centred(art.heart, 58, 55, 30, 30, pink)
    label("3", font.button, 100, 55)
    label("(04:56)", font.body, 75, 100)
    label("QUIZ", font.title, 270, 170)
    pill(270, 245, 210, 42, pink)
    centred(art.icon_star, 222, 245, 26, 26, {1, 0.8, 0.2})
    centred(art.icon_star, 270, 245, 32, 32, {1, 0.8, 0.2})
    centred(art.icon_star, 318, 245, 26, 26, {1, 0.8, 0.2})
    label("STAGE", font.title, 270, 325, pink)
    label("Five quizzes a stage. How far can you go?", font.body, 270, 395)
    pill(270, 450, 180, 48, navy, pink)
    label("Level 1", font.button, 270, 450)
    local pulse = 1 + 0.04 * math.sin(love.timer.getTime() * 4)
    centred(art.ring, 270, 605, 200 * pulse, 200 * pulse, {1, 0.6, 0.8, 0.6})
    centred(art.circle, 270, 605, 170, 170, pink)
    centred(art.icon_play, 276, 590, 62, 62)
    label("PLAY", font.button, 270, 645)
    menuButton(150, "icon_list", "Stages")
    menuButton(390, "icon_gear", "Settings")
    love.graphics.pop()
end

-- love.run with the bench switches: the same frame as LOVE's own loop, paced by a sleep.
function love.run()
    local firstFrame = tonumber(os.getenv("BENCH_FIRST_FRAME") or "0") > 0
    local seconds = tonumber(os.getenv("BENCH_SECONDS") or "0")
    local cap = tonumber(os.getenv("BENCH_FPS_CAP") or "60")
    love.load(love.arg.parseGameArguments(arg), arg)
    love.timer.step()
    local begin = love.timer.getTime()
    local frames = 0
    return function()
        local start = love.timer.getTime()
        love.event.pump()
        for name, a, b, c, d, e, f in love.event.poll() do
            if name == "quit" then return a or 0 end
            love.handlers[name](a, b, c, d, e, f)
        end
        love.timer.step()
        if love.graphics.isActive() then
            love.graphics.origin()
            love.graphics.clear(0, 0, 0)
            love.draw()
            love.graphics.present()
            frames = frames + 1
        end
        if firstFrame then
            print("BENCH_FIRST_FRAME_AT_MS=" .. unixMillis())
            print("BENCH_FRAMES=" .. frames)
            return 0
        end
        if seconds > 0 and love.timer.getTime() - begin >= seconds then
            print("BENCH_FRAMES=" .. frames)
            return 0
        end
        local spent = love.timer.getTime() - start
        if spent < 1 / cap then love.timer.sleep(1 / cap - spent) end
    end
end
