#version 330

// The fire behind the sheet, shifted by a wavering offset that rises with
// time; strongest where the sheet weighs most.
uniform sampler2D refractionMap;
uniform float time;
uniform float strength;

in vec4 screenPosition;
in vec2 sheetCoord;
in float weight;
in float aspectScale;

out vec4 fragColour;

void main()
{
    vec2 screen = screenPosition.xy / screenPosition.w;
    screen.x *= aspectScale;
    // Render textures keep their first row at the top.
    vec2 lookup = vec2(0.5 + 0.5 * screen.x, 0.5 - 0.5 * screen.y);
    float phase = time * 6.2831853;
    vec2 offset = vec2(sin(sheetCoord.y * 37.0 - phase * 3.0 + sin(sheetCoord.x * 23.0)),
                       cos(sheetCoord.x * 29.0 + phase * 2.0 - sheetCoord.y * 17.0));
    vec3 behind = texture(refractionMap, lookup + offset * strength * weight).rgb;
    fragColour = vec4(behind, weight * 0.85);
}
