// The game's title screen as plain data, for the comparison pages: the game's 1080x1920 design
// space, y down, each item centred on (x, y). Items are drawn in order.
export const W = 1080;
export const H = 1920;
export const LETTERBOX = "#0c0e18";
export const FONT = "QuizGothic";
export const FONTS = [
  { file: "assets/fonts/NanumGothic.woff2", weight: "400" },
  { file: "assets/fonts/NanumGothicBold.woff2", weight: "700" },
];
export const SPRITES = [
  "bg_menu", "glow", "panel", "panel_outline", "star", "ring",
  "circle", "icon_play", "icon_list", "icon_gear", "heart", "burst",
];
// Size each sprite is drawn from (its SVG's own size).
export const SPRITE_SIZE = { bg_menu: [1080, 1920], panel: [128, 128], panel_outline: [128, 128],
  icon_play: [128, 128], icon_list: [128, 128], icon_gear: [128, 128] };
export const spriteSize = (name) => SPRITE_SIZE[name] || [256, 256];
// The panel's corners in its own pixels: nine-slice borders map them onto `slice` design units.
export const PANEL_CORNER = 48;

const navy = "#1b2238", pink = "#f24495", darkBlue = "#2c3759", white = "#ffffff";
const lightGrey = "#f2f2f2", sun = "#ffc947", shadow = "#000000";

const img = (sprite, x, y, w, h, tint = white, alpha = 1, slice = 0) => ({ kind: "image", sprite, x, y, w, h, tint, alpha, slice });
const text = (str, x, y, size, color, align = "center") => ({ kind: "text", text: str, x, y, size, color, align });

function menuButton(cx, icon, caption) {
  const y = 1690, left = cx - 215;
  return [
    img("panel", cx, y + 12, 430, 150, shadow, 90 / 255, 64),
    img("panel", cx, y, 430, 150, darkBlue, 1, 64),
    img("panel_outline", cx, y, 430, 150, white, 0.18, 64),
    img(icon, left + 100, y, 68, 68, pink),
    text(caption, left + 160, y, 50, white, "left"),
  ];
}

// The heart counter at the top left, drawn 1.4 times its size.
function heart() {
  const s = 1.4, cx = 150, cy = 110;
  const at = (dx, dy) => [cx + dx * s, cy + dy * s];
  return [
    img("panel", cx, cy, 135 * s, 64 * s, darkBlue, 1, 32 * s),
    img("panel_outline", cx, cy, 135 * s, 64 * s, pink, 0.45, 32 * s),
    img("heart", ...at(-25.5, -1), 50 * s, 46 * s, pink),
    text("3", ...at(28, 0), 50 * s, white),
  ];
}

export const ITEMS = [
  img("bg_menu", 540, 960, 1080, 1920),
  img("glow", 540, 490, 1100, 900, pink, 0.28),
  text("QUIZ", 540, 357, 170, navy),
  text("QUIZ", 540, 349, 170, white),
  img("panel", 540, 490, 420, 84, pink, 1, 42),
  img("star", 444, 490, 48, 48, sun),
  img("star", 540, 490, 64, 64, sun),
  img("star", 636, 490, 48, 48, sun),
  text("STAGE", 540, 639, 140, navy),
  text("STAGE", 540, 631, 140, pink),
  text("Five quizzes a stage. How far can you go?", 540, 785, 42, lightGrey),
  img("panel", 540, 900, 360, 96, navy, 1, 48),
  text("Level 1", 540, 900, 48, white),
  img("panel_outline", 540, 900, 360, 96, pink, 1, 48),
  ...heart(),
  img("circle", 540, 1224, 340, 340, shadow, 90 / 255),
  img("circle", 540, 1210, 340, 340, pink),
  img("ring", 540, 1210, 308, 308, white, 0.35),
  img("icon_play", 552, 1180, 130, 130, white),
  text("PLAY", 540, 1284, 44, white),
  ...menuButton(540 - 235, "icon_list", "Stages"),
  ...menuButton(540 + 235, "icon_gear", "Settings"),
];

// Where the 1080x1920 design sits in a w x h canvas: scale and offset of the letterbox.
export function fit(w, h) {
  const scale = Math.min(w / W, h / H);
  return { scale, x: (w - W * scale) / 2, y: (h - H * scale) / 2 };
}

// Every page reports the frame that shows the whole title as the game does.
export function markWholeFrame() {
  const t = performance.now();
  window.quizFirstFrameAt ??= t;
  window.quizContentFrameAt ??= t;
  window.quizWholeFrameAt ??= t;
}
