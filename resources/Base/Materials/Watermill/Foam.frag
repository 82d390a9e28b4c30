#version 330

// White water where a river falls: the scene's foam picture ("Diffuse")
// scrolled along the flow with Time and FoamSpeed and broken into streaks
// that run at two speeds, so the foam churns instead of sliding. WITH_DEPTH
// fades it where it nearly touches what stands behind it (the depth texture
// holds eye distances, 0 where nothing stands), by BumpScale.

uniform sampler2D diffuseMap;
uniform sampler2D depthMap;

uniform vec3 eyePosition;
uniform vec2 projectionScale;
uniform float Time;
uniform float FoamSpeed;
uniform float BumpScale;
uniform float FoamOpacity;
uniform float FoamScale;

in vec2 uv;
in vec4 projectedPosition;
in vec3 worldPosition;

out vec4 fragColour;

void main()
{
    vec2 flow = vec2(0.0, Time * FoamSpeed);
    vec4 foam = texture(diffuseMap, uv * FoamScale + flow);
    vec4 churn = texture(diffuseMap, uv * FoamScale * 1.7 + flow * 1.6 + vec2(0.37, 0.0));
    float streaks = 0.65 + 0.35 * sin(uv.x * 40.0 + churn.a * 6.0);
    float alpha = clamp(max(foam.a, churn.a * 0.8) * streaks, 0.0, 1.0) * FoamOpacity;
#if WITH_DEPTH
    vec2 ndc = projectedPosition.xy / projectedPosition.w;
    float behind = texture(depthMap, vec2(ndc.x, -ndc.y) * projectionScale + 0.5).r;
    if (behind > 0.0)
        alpha *= clamp((behind - length(eyePosition - worldPosition)) * BumpScale * 0.01, 0.0, 1.0);
#endif
    fragColour = vec4(mix(foam.rgb, vec3(1.0), 0.3), alpha);
}
